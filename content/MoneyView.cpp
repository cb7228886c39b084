/*
 * Makes the game's coins and sets up the paths they fly along. RegisterMoneyTemplates builds a
 * small coin mesh, paints it once into a picture and registers that as a sprite, with two
 * templates of different sizes that share it. BuildMoneyFlight later adds the harvest flight and
 * the burst to the shell canvas, along with the money counter if there is a place for it. The
 * templates load the sprite when a coin is created, so registration has to come first.
 */
#include "content/MoneyView.h"

#include <memory>
#include <string>

#include "content/IconPainter.h"
#include "engine/core/Assert.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/farming/MoneyFlyManager.h"
#include "game/farming/MoneyParticle.h"
#include "game/farming/MoneyUIController.h"
#include "game/ui/CanvasManager.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector3;

constexpr const char* kFolder = "MoneyView";
const engine::Color kSpentRed{1.0f, 0.36f, 0.30f, 1.0f};
constexpr int kCoinPixels = 128;
// A harvest coin is this many canvas units across before the flight's scale factor (75).
constexpr float kHarvestCoinSize = 1.15f;
// Given at full size, unlike the harvest coin, whose 1.15 times 75 makes 86.25 units.
constexpr float kBurstCoinSize = 150.0f;

// A gold coin standing face on: a rim, a raised face and a diamond mark.
std::unique_ptr<engine::Mesh> CoinMesh() {
    engine::MeshBuilder b;
    // Set before the shapes are added, so that it applies to them. It turns +y to -z, so the
    // layers stacked upwards below come out towards the viewer. Each starts where the last ends:
    // the rim fills 0 to 0.10, the face 0.10 to 0.13 and the mark 0.13 to 0.19. With four sides
    // and a top radius of 0 the mark is a pyramid, which looks like a diamond from the front.
    b.SetTransform(engine::Matrix4x4::Rotate(engine::Quaternion::Euler({-90.0f, 0.0f, 0.0f})));
    b.SetColor(Color(0.86f, 0.58f, 0.10f));
    b.AddCylinder({0, 0, 0}, 0.50f, 0.10f, 16);
    b.SetColor(Color(1.0f, 0.80f, 0.22f));
    b.AddCylinder({0, 0.10f, 0}, 0.40f, 0.03f, 16);
    b.SetColor(Color(1.0f, 0.90f, 0.45f));
    b.AddFrustum({0, 0.13f, 0}, 0.18f, 0.0f, 0.06f, 4);
    return b.Build("Coin");
}

engine::Sprite* CoinSprite() {
    return engine::Resources::Load<engine::Sprite>(kFolder, "CoinSprite");
}

engine::GameObject* CoinObject(float size) {
    engine::Image* coin = engine::UIFactory::CreateImage("Coin", nullptr, CoinSprite());
    // A coin in flight must not catch presses meant for the buttons beneath it.
    coin->raycastTarget = false;
    coin->rectTransform()->SetSizeDelta({size, size});
    return coin->gameObject();
}

// An element of no size that marks a place. Both anchors are the same, so the position is an
// offset from that spot: anchor {0.5, 1} with {0, -120} lies 120 units below the middle of the top
// edge.
engine::Transform* Point(const std::string& name, engine::Transform* canvas, engine::Vector2 anchor,
                         engine::Vector2 position) {
    engine::RectTransform* point = engine::UIFactory::CreateElement(name, canvas);
    engine::UIFactory::Place(point, anchor, anchor, {0.5f, 0.5f}, position, {0.0f, 0.0f});
    return point->transform();
}

}  // namespace

void RegisterMoneyTemplates(engine::World& world) {
    std::unique_ptr<engine::Mesh> mesh = CoinMesh();
    std::unique_ptr<engine::Texture2D> picture = PaintIcon(*mesh, kCoinPixels);
    // Created while picture still owns the texture, since picture is null after the move below.
    // The world then holds both texture and sprite.
    auto sprite =
        engine::Sprite::Create(picture.get(), engine::Rect(0, 0, kCoinPixels, kCoinPixels));
    world.RegisterAsset(kFolder, "CoinTexture", std::move(picture));
    world.RegisterAsset(kFolder, "CoinSprite", std::move(sprite));
    world.RegisterTemplate(kHarvestCoinTemplate, [] { return CoinObject(kHarvestCoinSize); });
    world.RegisterTemplate(kBurstCoinTemplate, [] { return CoinObject(kBurstCoinSize); });
}

void BuildMoneyFlight() {
    tessel::CanvasManager* shell = tessel::CanvasManager::Instance();
    ENGINE_ASSERT(shell != nullptr, "the money flight is built on the shell canvas");
    engine::Transform* canvas = shell->transform();
    engine::GameObject* moneyArea = shell->moneyArea.get();
    // Stays null without a money area or a child named Coin; the harvest flight then gets a
    // destination point of its own near the top edge.
    engine::Transform* counterCoin =
        moneyArea != nullptr ? moneyArea->transform()->Find("Coin") : nullptr;
    if (moneyArea != nullptr) {
        auto* counter = moneyArea->AddComponent<tessel::MoneyUIController>();
        counter->moneyText = shell->moneyText.get();
        // "-N$" in red under the counter, floating down and away after each purchase.
        engine::Text* spent = engine::UIFactory::CreateText("SpentText", moneyArea->transform(), "",
                                                            54.0f, kSpentRed);
        spent->bold = true;
        spent->raycastTarget = false;
        spent->outlineWidth = 0.18f;
        spent->outlineColor = engine::Color(0.25f, 0.05f, 0.05f);
        // Hangs from the middle of the area's lower edge by its own top edge, 44 units to the
        // right, and covers 4 to 74 units below it.
        engine::UIFactory::Place(spent->rectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f},
                                 {44.0f, -4.0f}, {300.0f, 70.0f});
        spent->gameObject()->SetActive(false);
        counter->spentText = spent;
    }

    engine::GameObject* flight = engine::GameObject::Create("MoneyFlyManager", canvas);
    auto* coins = flight->AddComponent<tessel::MoneyFlyManager>();
    coins->canvasNode = canvas;
    coins->coinPrefab = kHarvestCoinTemplate;
    coins->counterIcon = counterCoin;
    coins->moneyDestinationPoint = counterCoin != nullptr
                                       ? counterCoin
                                       : Point("MoneyDestination", canvas, {0.5f, 1.0f}, {0, -120});
    // Coins swing out to one side or the other on their way up.
    coins->moneyDestinationPointMiddles = {
        Point("MoneyMiddleLeft", canvas, {0.5f, 0.5f}, {-330, 360}),
        Point("MoneyMiddleRight", canvas, {0.5f, 0.5f}, {330, 420}),
        Point("MoneyMiddleUp", canvas, {0.5f, 0.5f}, {0, 520})};

    engine::RectTransform* burstHolder = engine::UIFactory::CreateElement("MoneyParticle", canvas);
    // Stretched over the canvas, so the start point at its centre is the centre of the canvas.
    engine::UIFactory::Stretch(burstHolder);
    auto* burst = burstHolder->gameObject()->AddComponent<tessel::MoneyParticle>();
    burst->StartPos = Point("MoneyBurstStart", burstHolder->transform(), {0.5f, 0.5f}, {0, 0});
    burst->TargetPos = counterCoin;
    burst->Money = kBurstCoinTemplate;
    burst->StartSize = {0.25f, 0.25f, 1.0f};
}

}  // namespace content
