/*
 * Makes the shop's looks in code and assembles from them the table, its slots, the bin and the
 * triangle button, handing each object to the game component that uses it. RegisterAssets has to
 * run before BuildShop: it stores meshes and materials by name, and the builders fetch them by the
 * same names and assert when one is missing. What is seen and what is tapped are kept apart: drawn
 * objects go on the shop camera's layer, colliders on the tap layer. Measures are in table units,
 * and a smaller z is nearer to the camera, so the small z offsets decide what covers what and
 * which box a ray meets first.
 */
#include "content/ShopContent.h"

#include <memory>
#include <string>

#include "content/FacingFaces.h"
#include "content/ShellIcons.h"
#include "content/TutorialLessons.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Matrix4x4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/framework/VelmoraManagers.h"
#include "game/shop/BuySpecificFieldButton.h"
#include "game/shop/DiscardButton.h"
#include "game/shop/FieldButtonController.h"
#include "game/shop/FieldShopController.h"
#include "game/shop/ShopPlacement.h"
#include "game/shop/SlotRoomMark.h"
#include "game/shop/TrashButton.h"

namespace content::ShopContent {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;

constexpr const char* kFolder = "ShopLooks";
// The table's size in its own units (one unit is a hundred pixels of the reference screen).
constexpr float kTableWidth = 10.6f;
constexpr float kTableHeight = 2.5f;
// Slots are 2.2 wide and 2.45 apart, which leaves 0.25 between neighbours. The outer slots end at
// 2.45 + 1.1 = 3.55, and the end buttons, 1.6 wide and centred on 4.45, reach from 3.65 to 5.25,
// just inside the table's edge at 5.3. Change one of these numbers and the others have to be
// checked with it.
constexpr float kSlotSpacing = 2.45f;
constexpr float kSlotSize = 2.2f;
constexpr float kEndX = 4.45f;
// The bin's and the triangle tile's tap height: the table's, less a margin at either edge that
// keeps it clear of the dig button and the plant buttons below the table.
constexpr float kEndButtonHeight = kTableHeight - 0.3f;
// The red cross's tap box, a little larger than its disc; in its lower place it stays on the
// table, clear of the plant buttons below.
constexpr float kDiscardTapSize = 0.64f;
// How far the shop stands in front of the farm camera.
constexpr float kDepth = 2.0f;
// Pieces in a slot: tipped towards the camera and shrunk to fit the slot.
constexpr float kPieceTilt = -62.0f;
constexpr float kPieceScale = 0.55f;

const Color kWood(0.80f, 0.56f, 0.34f);
const Color kWoodDark(0.58f, 0.37f, 0.22f);
const Color kWoodLight(0.93f, 0.76f, 0.52f);
const Color kPad(0.99f, 0.93f, 0.80f);
const Color kGreen(0.36f, 0.76f, 0.36f);
const Color kGreenDark(0.22f, 0.56f, 0.27f);
const Color kRed(0.91f, 0.34f, 0.30f);
const Color kGold(1.0f, 0.80f, 0.22f);

// The names passed here are plain strings that must match those in RegisterAssets; a misspelt one
// compiles and only shows up at the assert, when the shop is built.
template <class T>
T* Look(const std::string& name) {
    T* look = engine::Resources::Load<T>(kFolder, name);
    ENGINE_ASSERT(look != nullptr, "a look the content registers before it builds: " + name);
    return look;
}

// An upright disc-like prism in the x-y plane, facing the camera (-z), `depth` thick.
// `spin` turns the outline about its axis (degrees).
void AddPlate(engine::MeshBuilder& builder, Vector3 centre, float radius, float depth, int segments,
              float spin = 0.0f) {
    // The right-hand turn applies first: the spin goes about the cylinder's own axis, and only
    // then does the quarter turn about x stand the plate up. Swapped, the spin would swing the
    // plate away from the camera instead of turning its outline.
    engine::Quaternion facing = engine::Quaternion::Euler({-90.0f, 0.0f, 0.0f}) *
                                engine::Quaternion::Euler({0.0f, spin, 0.0f});
    builder.SetTransform(
        engine::Matrix4x4::TRS(centre + Vector3{0.0f, 0.0f, depth * 0.5f}, facing, Vector3::one()));
    builder.AddCylinder(Vector3::zero(), radius, depth, segments);
    // The builder keeps its transform between calls, so it is put back; otherwise the next shape
    // added to the same mesh would come out turned and shifted.
    builder.SetTransform(engine::Matrix4x4::identity());
}

// Three layers, each a little nearer to the camera than the last: the dark board's front is at z
// 0.17, the wood's at 0.08 and the strips' at 0.06. The dark board hangs 0.06 lower, so it shows
// as a lip of 0.11 under the wood (-1.31 against -1.2) and stays hidden at the top (1.19 against
// 1.2).
std::unique_ptr<Mesh> TableMesh() {
    engine::MeshBuilder builder;
    builder.SetColor(kWoodDark);
    builder.AddBox({0.0f, -0.06f, 0.32f}, {kTableWidth + 0.06f, kTableHeight, 0.3f});
    builder.SetColor(kWood);
    builder.AddBox({0.0f, 0.0f, 0.18f}, {kTableWidth, kTableHeight - 0.1f, 0.2f});
    builder.SetColor(kWoodLight);
    // The step of 2 skips 0, so there are two strips, at y -0.62 and 0.62.
    for (int plank = -1; plank <= 1; plank += 2)
        builder.AddBox({0.0f, plank * 0.62f, 0.07f}, {kTableWidth - 0.3f, 0.05f, 0.02f});
    return builder.Build("ShopTable");
}

// Two octagons, the dark one slightly larger, lower and further back, so that it reads as a rim
// with a shadow below. The spin of 22.5 degrees is half the 45 between two corners; the veil uses
// the same spin so that its sides run parallel to the pad's.
std::unique_ptr<Mesh> SlotPadMesh() {
    engine::MeshBuilder builder;
    builder.SetColor(kWoodDark);
    AddPlate(builder, {0.0f, -0.05f, 0.06f}, kSlotSize * 0.54f, 0.06f, 8, 22.5f);
    builder.SetColor(kPad);
    AddPlate(builder, {0.0f, 0.0f, 0.0f}, kSlotSize * 0.52f, 0.06f, 8, 22.5f);
    return builder.Build("SlotPad");
}

// The pale veil over a slot whose piece has no room: an octagon like the pad's, thin.
std::unique_ptr<Mesh> SlotVeilMesh() {
    // The radius is 0.39 of the slot against the pad's 0.52, about 0.86 against 1.14, so a ring of
    // the pad stays visible around the veil. The vertices are white because the tint and the
    // transparency come from SlotVeilMat.
    engine::MeshBuilder builder;
    builder.SetColor(Color::white());
    AddPlate(builder, {0.0f, 0.0f, 0.0f}, kSlotSize * 0.39f, 0.02f, 8, 22.5f);
    return builder.Build("SlotVeil");
}

// The rim plate is larger, lower and behind the face, the same trick as the slot pad. With 24
// sides the outline passes for a circle.
std::unique_ptr<Mesh> BadgeMesh(Color face, Color rim) {
    engine::MeshBuilder builder;
    builder.SetColor(rim);
    AddPlate(builder, {0.0f, -0.06f, 0.05f}, 0.82f, 0.08f, 24);
    builder.SetColor(face);
    AddPlate(builder, {0.0f, 0.0f, 0.0f}, 0.78f, 0.08f, 24);
    return builder.Build("Badge");
}

// A plate of three sides is the triangle. Its negative z keeps it in front of the badge, which
// shares its x and is built around z 0.
std::unique_ptr<Mesh> TriangleTileMesh() {
    engine::MeshBuilder builder;
    builder.SetColor(kGold);
    AddPlate(builder, {0.0f, 0.05f, -0.06f}, 0.5f, 0.1f, 3, -90.0f);
    return builder.Build("TriangleTile");
}

// The shop's camera sees the shop from the front (-z): the backs of its plates and boards never
// show.
std::unique_ptr<Mesh> FrontOnly(const Mesh& mesh) {
    // This suits only looks that keep facing the camera. BuildSlot tips the piece display, but no
    // mesh made here hangs under that tilt.
    return WithoutBacks(mesh, {0.0f, 0.0f, -1.0f});
}

void Register(engine::World& world, std::unique_ptr<engine::Object> asset,
              const std::string& name) {
    world.RegisterAsset(kFolder, name, std::move(asset));
}

// Sets the layer on this one object, so children added later need their own. The material is
// shared by all these looks: recolouring it through one renderer would change the whole shop,
// which is why the veil is given another material instead.
GameObject* Visual(const std::string& name, engine::Transform* parent, const std::string& mesh,
                   Vector3 position = Vector3::zero()) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(engine::LayerMask::NameToLayer("SecondCameraRender"));
    go->transform()->SetLocalPosition(position);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(Look<Mesh>(mesh));
    renderer->SetSharedMaterial(Look<Material>("ShopSurface"));
    return go;
}

engine::SpriteRenderer* SpriteObject(const std::string& name, engine::Transform* parent,
                                     engine::Sprite* sprite, Vector3 position, float size,
                                     Color color = Color::white()) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(engine::LayerMask::NameToLayer("SecondCameraRender"));
    go->transform()->SetLocalPosition(position);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(color);
    // Scales the sprite so that its width becomes `size`; a sprite 2 units wide at size 0.56 gets
    // 0.28, and its height keeps the proportion. With no sprite, or one without width, there is
    // nothing to divide by and `size` itself becomes the scale.
    float scale =
        sprite != nullptr && sprite->worldSize().x > 0.0f ? size / sprite->worldSize().x : size;
    go->transform()->SetLocalScale({scale, scale, scale});
    return renderer;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    Vector3 position, float height, Color color) {
    engine::Text* label =
        engine::UIFactory::CreateWorldLabel(name, parent, text, height, 2.2f, 64.0f);
    label->gameObject()->SetLayerRecursively(engine::LayerMask::NameToLayer("SecondCameraRender"));
    label->transform()->SetLocalPosition(position);
    label->SetColor(color);
    label->bold = true;
    label->raycastTarget = false;
    return label;
}

// A tap target on the shop's tap layer.
// Tagged as the shop's, so that a piece carried over it is drawn on top of the table.
engine::BoxCollider* TapBox(GameObject* go, Vector3 size, Vector3 centre = Vector3::zero()) {
    // This replaces the object's layer, so call it on a holder and keep the drawn parts in
    // children; a mesh on the same object would leave the shop camera's layer.
    go->SetLayer(engine::LayerMask::NameToLayer(kTapLayer));
    go->SetTag("ShopArea");
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
    return box;
}

// A round red button with a white cross, in one of the two places a slot can carry it.
GameObject* InnerButtons(const std::string& name, tessel::FieldButtonController* slot,
                         Vector3 position) {
    // The nesting matters beyond this file: the tutorial finds the cross by the path
    // "DiscardButton/Look" under each layout, so these two names must stay.
    GameObject* layout = GameObject::Create(name, slot->transform());
    GameObject* button = GameObject::Create("DiscardButton", layout->transform());
    button->transform()->SetLocalPosition(position);
    // The box spans z -0.15 to -0.05 and the slot's own box -0.05 to 0.05, so a ray from the
    // camera meets the cross first and does not count as a tap on the slot.
    TapBox(button, {kDiscardTapSize, kDiscardTapSize, 0.1f}, {0.0f, 0.0f, -0.1f});
    auto* discard = button->AddComponent<tessel::DiscardButton>();
    discard->buttonController = slot;
    GameObject* look = GameObject::Create("Look", button->transform());
    SpriteObject("Disc", look->transform(), engine::BuiltinSprites::Circle(), {0, 0, -0.12f}, 0.56f,
                 kRed);
    SpriteObject("Cross", look->transform(), GetShellIcon(ShellIcon::Close), {0, 0, -0.14f}, 0.34f);
    discard->discardGO = look;
    layout->SetActive(false);
    return layout;
}

void BuildSlot(GameObject* shop, int index) {
    GameObject* go = GameObject::Create("Slot " + std::to_string(index), shop->transform());
    // Indices 0, 1 and 2 land at x -2.45, 0 and 2.45. Subtracting 1 centres the row for three
    // slots only, so a change of kSlotCount needs a change here.
    go->transform()->SetLocalPosition({(index - 1) * kSlotSpacing, 0.0f, 0.0f});
    TapBox(go, {kSlotSize, kSlotSize, 0.1f});
    auto* slot = go->AddComponent<tessel::FieldButtonController>();
    slot->index = index;
    Visual("Pad", go->transform(), "SlotPad");

    // The tilt sits on a parent of the display, so a rotation set on the display itself turns the
    // piece in its own plane and leaves the tip towards the camera alone.
    GameObject* tilt = GameObject::Create("Tilt", go->transform());
    tilt->transform()->SetLocalPosition({0.0f, 0.12f, -0.15f});
    tilt->transform()->SetLocalEulerAngles({kPieceTilt, 0.0f, 0.0f});
    GameObject* display = GameObject::Create("FieldDisplay", tilt->transform());
    display->transform()->SetLocalScale({kPieceScale, kPieceScale, kPieceScale});
    slot->fieldDisplay = display;

    engine::SpriteRenderer* icon =
        SpriteObject("PlantIcon", go->transform(), nullptr, {0.7f, 0.7f, -0.25f}, 0.8f);
    icon->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    icon->gameObject()->SetActive(false);
    slot->holdingPlant = icon;

    // Dims the slot and says so while its piece has no room on the island.
    GameObject* mark = GameObject::Create("NoRoom", go->transform());
    // Over the piece and its icon, clear of the red cross below them.
    GameObject* veil = Visual("Veil", mark->transform(), "SlotVeil", {0.0f, 0.16f, -0.7f});
    // Visual gave the veil the common surface; it needs the blending material, or the piece
    // beneath would be covered rather than dimmed.
    veil->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(Look<Material>("SlotVeilMat"));
    Label("NoRoomText", mark->transform(), "no room", {0.0f, -0.1f, -0.75f}, 0.32f,
          Color(0.36f, 0.22f, 0.10f));
    mark->SetActive(false);
    // The component sits on the slot and not on the mark, because an object that is switched off
    // could not switch itself on again.
    auto* room = go->AddComponent<tessel::SlotRoomMark>();
    room->slot = slot;
    room->mark = mark;

    // One cross at the upper left, one at the bottom centre. The lower tap box reaches down to
    // -0.9 - 0.32 = -1.22, just inside the table's edge at -1.25.
    slot->innerButtonVersions = {InnerButtons("InnerButtons1", slot, {-0.78f, 0.78f, 0.0f}),
                                 InnerButtons("InnerButtons2", slot, {0.0f, -0.9f, 0.0f})};
}

void BuildTrash(GameObject* shop) {
    GameObject* go = GameObject::Create("TrashButton", shop->transform());
    go->transform()->SetLocalPosition({-kEndX, 0.0f, 0.0f});
    TapBox(go, {1.6f, kEndButtonHeight, 0.1f});
    auto* trash = go->AddComponent<tessel::TrashButton>();
    Visual("Badge", go->transform(), "BinBadge");
    // No picture is known yet, so the scale is a plain 1.1 and not fitted to a sprite's width; a
    // picture set later should be drawn for that scale.
    trash->trashBinRenderer =
        SpriteObject("Bin", go->transform(), nullptr, {0.0f, 0.05f, -0.2f}, 1.1f);
    trash->trashBinRenderer->transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
    GameObject* point = GameObject::Create("TrashPoint", go->transform());
    point->transform()->SetLocalPosition({0.0f, 0.0f, -0.1f});
    trash->trashPoint = point->transform();
}

void BuildTriangleButton(GameObject* shop) {
    GameObject* go = GameObject::Create("TriangleButton", shop->transform());
    go->transform()->SetLocalPosition({kEndX, 0.0f, 0.0f});
    auto* button = go->AddComponent<tessel::BuySpecificFieldButton>();
    button->contactCollider = TapBox(go, {1.6f, kEndButtonHeight, 0.1f});
    button->specificShape = tessel::FieldShape::Dot;
    Visual("Badge", go->transform(), "TriangleBadge", {0.0f, 0.2f, 0.0f});
    Visual("Tile", go->transform(), "TriangleTile", {0.0f, 0.25f, 0.0f});
    button->costText =
        Label("CostText", go->transform(), "200$", {0.0f, -0.88f, -0.2f}, 0.5f, Color::white());

    // The badge lies over the price at the same x and y but nearer to the camera (z -0.22 and
    // -0.25 against -0.2), so switching it on covers the price without touching the cost text.
    GameObject* badge = GameObject::Create("AdBadge", go->transform());
    SpriteObject("Back", badge->transform(), engine::BuiltinSprites::Circle(),
                 {0.0f, -0.88f, -0.22f}, 0.62f, Color(0.27f, 0.55f, 0.93f));
    Label("AdText", badge->transform(), "AD", {0.0f, -0.88f, -0.25f}, 0.3f, Color::white());
    badge->SetActive(false);
    button->adButtonsGO = badge;

    // A bought tile pops up over the button and flies from there into its slot.
    GameObject* point = GameObject::Create("FieldAnimPoint", go->transform());
    point->transform()->SetLocalPosition({-0.6f, 0.6f, -0.6f});
    button->fieldAnimPoint = point;
}

}  // namespace

// Each mesh passed to FrontOnly is a temporary that lives to the end of its statement; the world
// receives the stripped copy and owns it from then on.
void RegisterAssets(engine::World& world) {
    auto surface = std::make_unique<Material>("ShopSurface", engine::Shading::Unlit);
    Register(world, std::move(surface), "ShopSurface");
    Register(world, FrontOnly(*TableMesh()), "ShopTable");
    Register(world, SlotVeilMesh(), "SlotVeil");
    auto veil = std::make_unique<Material>("SlotVeilMat", engine::Shading::Unlit,
                                           engine::BlendMode::Transparent);
    veil->SetColor(Color(0.99f, 0.95f, 0.86f, 0.7f));
    Register(world, std::move(veil), "SlotVeilMat");
    Register(world, FrontOnly(*SlotPadMesh()), "SlotPad");
    Register(world, FrontOnly(*BadgeMesh(kGreen, kGreenDark)), "TriangleBadge");
    Register(world, FrontOnly(*BadgeMesh(Color(0.62f, 0.80f, 0.92f), Color(0.38f, 0.55f, 0.70f))),
             "BinBadge");
    Register(world, FrontOnly(*TriangleTileMesh()), "TriangleTile");
}

void BuildShop(GameObject* mainCamera, GameObject* shopCamera, engine::RectTransform* shopPanel) {
    auto* farmCamera = mainCamera->GetComponent<engine::Camera>();
    // With no offset, no rotation and the same field of view, both cameras project a point to the
    // same place on the screen. The tap rays come from the farm camera, so without this a slot
    // would be drawn in one place and tapped in another.
    if (auto* camera = shopCamera->GetComponent<engine::Camera>()) {
        shopCamera->transform()->SetParent(mainCamera->transform(), false);
        shopCamera->transform()->SetLocalPosition(Vector3::zero());
        shopCamera->transform()->SetLocalRotation(engine::Quaternion::identity());
        camera->orthographic = false;
        camera->fieldOfView = farmCamera != nullptr ? farmCamera->fieldOfView : 50.0f;
        camera->nearClipPlane = 0.3f;
        camera->farClipPlane = 20.0f;
    }

    engine::RectTransform* tableArea =
        engine::UIFactory::CreateElement("ShopTableArea", shopPanel->transform());
    // Spans the panel's width, 6 below its top edge and 250 high: the table's 2.5 units at a
    // hundred pixels each.
    engine::UIFactory::Place(tableArea, {0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {0, 250});

    GameObject* shop = GameObject::Create("FieldShop", mainCamera->transform());
    // A backing box for the whole table. At z 0.4 it lies behind the boxes of the slots and end
    // buttons, so it catches only the rays that pass between them.
    TapBox(shop, {kTableWidth + 0.4f, kTableHeight + 0.2f, 0.1f}, {0.0f, 0.0f, 0.4f});
    auto* placement = shop->AddComponent<tessel::ShopPlacement>();
    placement->viewCamera = farmCamera;
    placement->area = tableArea;
    placement->depth = kDepth;
    placement->designWidth = kTableWidth + 0.2f;
    placement->designHeight = kTableHeight;
    auto* controller = shop->AddComponent<tessel::FieldShopController>();
    controller->tableSprite = Visual("Table", shop->transform(), "ShopTable");
    controller->tutorialFieldShapes = TutorialShopShapes();
    for (int i = 0; i < kSlotCount; ++i)
        BuildSlot(shop, i);
    // The bin and the triangle tile stand on the table and go with it.
    GameObject* table = controller->tableSprite.get();
    BuildTrash(table);
    BuildTriangleButton(table);
    // The search finds the button only once BuildTriangleButton has made it, so this has to follow
    // that call.
    controller->buySpecificButton = shop->GetComponentInChildren<tessel::BuySpecificFieldButton>();
    // Last, because it works from the camera, area, depth and design size set above.
    placement->Place();
}

}  // namespace content::ShopContent
