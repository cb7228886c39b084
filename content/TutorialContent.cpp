/*
 * Builds everything the lessons show and hands it to one TutorialController: a hand in the world,
 * a hand on the interface, the instruction card, and the points and cell lists the lessons go
 * through. RegisterAssets has to come before Build, and Build after the first island, the shop and
 * the plant panel, since it looks these up in the world and asserts that they are there. The
 * lessons themselves are data from the lesson tables; Build turns their grid coordinates into
 * cells and world positions. The controller's lists are ordered, so the order in which they are
 * filled is part of the contract.
 */
#include "content/TutorialContent.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/ShapeTable.h"
#include "content/ShellWidgets.h"
#include "content/TutorialHand.h"
#include "content/TutorialLessons.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/grid/GridArea.h"
#include "game/grid/GridCell.h"
#include "game/grid/PlayGridController.h"
#include "game/shop/FieldButtonController.h"
#include "game/shop/FieldBuyButton.h"
#include "game/shop/FieldShopController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialPoint.h"
#include "game/ui/CanvasManager.h"
#include "game/upgrades/ShopController.h"

namespace content::TutorialContent {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kFolder = "Tutorial";
// How large the hand stands in front of the camera (the shop stands 2 units away).
constexpr float kHandScale = 0.07f;

// An asset of another type comes back as null and nothing asserts here, so a wrong name or type
// shows up only as a hand that is not drawn properly.
template <class T>
T* Look(const std::string& name) {
    return dynamic_cast<T*>(engine::World::Current().LoadAsset(kFolder, name));
}

// The same layer as the shop's visible parts, so the shop camera draws the hand too, on top of the
// farm.
int ShopLayer() {
    return engine::LayerMask::NameToLayer("SecondCameraRender");
}

tessel::PlayGridController* FirstIsland() {
    for (tessel::PlayGridController* grid :
         engine::World::Current().FindObjectsOfType<tessel::PlayGridController>(true)) {
        if (grid->islandType == tessel::IslandType::Island1)
            return grid;
    }
    return nullptr;
}

std::vector<tessel::GridCell*> CellsOf(engine::GameObject* object) {
    return object->GetComponentsInChildren<tessel::GridCell>(true);
}

// The coordinates are stored as floats and cut to whole numbers, so 2.0 and 2.9 both count as 2.
// Null is an ordinary answer here: lessons may ask for a place the grid does not have.
tessel::GridCell* CellAt(const std::vector<tessel::GridCell*>& cells, int x, int y) {
    for (tessel::GridCell* cell : cells) {
        if (static_cast<int>(cell->coords.x) == x && static_cast<int>(cell->coords.y) == y)
            return cell;
    }
    return nullptr;
}

// Null when the island has no area of that type; Build then leaves out what depends on it.
tessel::GridArea* AreaOf(tessel::PlayGridController* grid, tessel::AreaType type) {
    for (tessel::GridArea* area :
         grid->gameObject()->GetComponentsInChildren<tessel::GridArea>(true))
        if (area->areaType == type)
            return area;
    return nullptr;
}

// A point is used in one of two ways: with a target, it belongs to that object; with a null
// target, `worldPoint` says where it is. Place comes after all the fields are set, so the point
// starts out in position.
GameObject* Point(const std::string& name, engine::Transform* parent, engine::Transform* camera,
                  engine::Transform* target, Vector3 worldPoint = Vector3::zero(),
                  Vector2 beside = Vector2(0.0f, 0.0f), float roll = 0.0f) {
    GameObject* go = GameObject::Create(name, parent);
    auto* point = go->AddComponent<tessel::TutorialPoint>();
    point->viewCamera = camera;
    point->target = target;
    point->worldPoint = worldPoint;
    point->screenOffset = beside;
    point->handRoll = roll;
    point->Place();
    return go;
}

// How the hand stands beside what it points at (screen pixels of a 1920-high screen): to the
// right of a slot's piece or its red cross pointing left, under a price tag pointing up.
constexpr Vector2 kBesideCross{62.0f, -6.0f};
constexpr Vector2 kBesideSlot{118.0f, -18.0f};
// No roll goes with this offset: at 0 degrees the hand points up, and kPointLeft is the quarter
// turn that makes it point left.
constexpr Vector2 kBelowTag{0.0f, -78.0f};
constexpr Vector2 kBesidePlantButton{100.0f, 0.0f};
constexpr float kPointLeft = 90.0f;

// The lesson's cells, and where the finger goes so that the piece lands on them: the piece
// stands one row above the finger.
struct LessonCells {
    tessel::TutorialGridList list;
    Vector3 fingerPoint;
};

// Adds each triangle's offset to the lesson's anchor to find its cell, then averages the cells'
// positions. For an anchor at (4, 2) and offsets (0, 0) and (1, 0) the cells are (4, 2) and (5,
// 2); the finger goes midway between them, moved by the step from cell (4, 2) to cell (4, 1). An
// unknown shape, or one with no cell on the grid, gives an empty list.
LessonCells CellsOfLesson(const PlacementLesson& lesson,
                          const std::vector<tessel::GridCell*>& cells) {
    LessonCells result;
    const ShapeEntry* shape = FindShape(lesson.shape);
    if (shape == nullptr)
        return result;
    Vector3 sum = Vector3::zero();
    for (const ShapeTriangle& triangle : shape->triangles) {
        tessel::GridCell* cell =
            CellAt(cells, lesson.anchorX + triangle.dx, lesson.anchorY + triangle.dy);
        // A missing cell is left out, so the list can be shorter than the shape, and the centre is
        // then that of the cells found.
        if (cell == nullptr)
            continue;
        result.list.stepGrids.push_back(cell);
        sum += cell->transform()->position();
    }
    // Keeps the average below from dividing by zero.
    if (result.list.stepGrids.empty())
        return result;
    Vector3 centre = sum / static_cast<float>(result.list.stepGrids.size());
    tessel::GridCell* anchor = CellAt(cells, lesson.anchorX, lesson.anchorY);
    tessel::GridCell* below = CellAt(cells, lesson.anchorX, lesson.anchorY - 1);
    // The row step is measured between two real cells, so it follows the grid's own spacing and
    // rotation. When the anchor is in the lowest row there is no cell below it, the shift is zero
    // and the finger aims at the centre itself.
    Vector3 shift = anchor != nullptr && below != nullptr
                        ? below->transform()->position() - anchor->transform()->position()
                        : Vector3::zero();
    result.fingerPoint = centre + shift;
    return result;
}

GameObject* BuildWorldHand(GameObject* tutorial, tessel::TutorialController* controller) {
    GameObject* hand = GameObject::Create("TutorialHand", tutorial->transform());
    hand->transform()->SetLocalScale(Vector3::one() * kHandScale);
    GameObject* visual = GameObject::Create("Visual", hand->transform());
    auto* renderer = visual->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(Look<engine::Mesh>("HandMesh"));
    renderer->SetSharedMaterial(Look<engine::Material>("HandMaterial"));
    TutorialHand::AddHandAnimator(hand, {0.0f, -0.22f, 0.0f});

    auto* trail = hand->AddComponent<engine::TrailRenderer>();
    trail->SetSharedMaterial(Look<engine::Material>("HandTrailMaterial"));
    // The tail narrows to nothing and fades to transparent over its 0.35 seconds, so it has no
    // hard end.
    trail->time = 0.35f;
    trail->startWidth = 0.022f;
    trail->endWidth = 0.0f;
    trail->startColor = Color(1.0f, 1.0f, 1.0f, 0.85f);
    trail->endColor = Color(1.0f, 0.95f, 0.6f, 0.0f);
    // Comes after the visual has been added, because the recursion reaches only the children that
    // exist by then.
    hand->SetLayerRecursively(ShopLayer());
    hand->SetActive(false);
    controller->hand = hand;
    controller->handTrail = trail;
    return hand;
}

// The glove beside the first plant button, on the tutorial's canvas so that the plant list does
// not clip it: it points left at the button from the empty part of the plant list.
void BuildInterfaceHand(tessel::TutorialController* controller, tessel::FieldBuyButton* button,
                        engine::Transform* canvas) {
    // Without a button the controller's UIhand is left as it was.
    if (button == nullptr)
        return;
    engine::RectTransform* hand = engine::UIFactory::CreateElement("UIHand", canvas);
    // The holder has no size of its own: it marks a spot, and the picture hangs from it.
    engine::UIFactory::Place(hand, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* follow = hand->gameObject()->AddComponent<tessel::TutorialPoint>();
    follow->target = button->transform();
    follow->screenOffset = kBesidePlantButton;
    engine::RectTransform* visual = engine::UIFactory::CreateElement("Visual", hand->transform());
    engine::UIFactory::Place(visual, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::Image* picture =
        engine::UIFactory::CreateImage("Picture", visual->transform(), TutorialHand::HandSprite());
    // The glove lies close to the button it points at and must not take the tap meant for it.
    picture->raycastTarget = false;
    // The pivot is near the top of the 240-pixel picture, about 19 pixels below its edge. The
    // quarter turn goes about that spot, so the pointing end stays at the holder while the rest of
    // the glove swings to the right.
    engine::UIFactory::Place(picture->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.40f, 0.92f},
                             {0, 0}, {240, 240});
    picture->transform()->SetLocalEulerAngles({0.0f, 0.0f, kPointLeft});
    TutorialHand::AddHandAnimator(hand->gameObject(), {24.0f, 0.0f, 0.0f});
    hand->gameObject()->SetActive(false);
    controller->UIhand = hand->gameObject();
}

// A bright card under the top bar with one line of instruction.
engine::Transform* BuildInstructionPanel(tessel::TutorialController* controller) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("Tutorial Canvas", 40);
    engine::Image* panel =
        shell::Panel("TutorialPanel", canvas->transform(), Color(0.99f, 0.97f, 0.90f, 0.97f));
    shell::At(panel->rectTransform(), {0, -300}, {940, 150}, {0.5f, 1.0f}, {0.5f, 1.0f});
    engine::Image* stripe = shell::Panel("Stripe", panel->transform(), shell::kYellow);
    engine::UIFactory::Place(stripe->rectTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 12});
    engine::Text* text = shell::Label("TutorialText", panel->transform(), "", 54, shell::kInk);
    // A long instruction shrinks step by step from 54 down to 36 to stay on the card, so new texts
    // should be short enough to fit at 36.
    text->autoSize = true;
    text->fontSizeMin = 36;
    text->fontSizeMax = 54;
    engine::UIFactory::Stretch(text->rectTransform(), 26);
    // The placement lessons' count in a yellow badge on the card's corner.
    engine::Image* badge =
        shell::Panel("TutorialCountBadge", panel->transform(), shell::kYellow, /*round=*/true);
    // Anchored and pivoted at the card's top right corner: of its 76 pixels of height, 34 stand
    // above the card and 42 overlap it.
    shell::At(badge->rectTransform(), {-14, 34}, {124, 76}, {1.0f, 1.0f}, {1.0f, 1.0f});
    engine::Text* count = shell::Label("TutorialCount", badge->transform(), "", 44, shell::kInk);
    engine::UIFactory::Stretch(count->rectTransform(), 4);
    // The badge is a child of the card, so it is seen only while both are switched on.
    badge->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(false);
    controller->tutorDescriptionGO = panel->gameObject();
    controller->tutorDescriptionText = text;
    controller->tutorCountGO = badge->gameObject();
    controller->tutorCountText = count;
    // The canvas itself stays active. The interface hand is put on it beside the card, and so can
    // be shown while the card is hidden.
    return canvas->transform();
}

}  // namespace

// The three names are the ones BuildWorldHand asks for, so rename them in both places.
void RegisterAssets(engine::World& world) {
    world.RegisterAsset(kFolder, "HandMesh", TutorialHand::HandMesh());
    // Unlit, so that the glove stays white whatever the light: the mesh carries its own shades.
    world.RegisterAsset(kFolder, "HandMaterial",
                        std::make_unique<engine::Material>("HandMaterial", engine::Shading::Unlit));
    world.RegisterAsset(
        kFolder, "HandTrailMaterial",
        std::make_unique<engine::Material>("HandTrailMaterial", engine::Shading::Unlit,
                                           engine::BlendMode::Transparent));
}

void Build(engine::Camera* worldCamera) {
    engine::World& world = engine::World::Current();
    tessel::PlayGridController* island = FirstIsland();
    auto* shop = world.FindObjectOfType<tessel::FieldShopController>(true);
    ENGINE_ASSERT(worldCamera != nullptr && island != nullptr && shop != nullptr,
                  "the lessons are built after the world camera, the first island and the shop");
    engine::Transform* camera = worldCamera->transform();

    // Under the camera, so the hand and most of the points move with the view.
    GameObject* tutorial = GameObject::Create("Tutorial", camera);
    auto* controller = tutorial->AddComponent<tessel::TutorialController>();
    controller->shopController = shop;
    controller->dragDesc = "Drag the piece onto the glowing cells";
    // This text names the wheat, while the hand points at whatever the plant panel's first button
    // is; if the order of the plants changes, the text has to follow.
    controller->buyDesc = "Tap the wheat to buy a new piece";
    controller->discardDesc = "Tap the red cross to throw a piece away";
    controller->rotateDesc = "Tap a piece to turn it";
    controller->buyareaDesc = "Tap the price tag to open more land";
    controller->placeTurnedDesc = "Now drag it onto the glowing cells";
    controller->wellDoneDesc = "Well done!";
    BuildWorldHand(tutorial, controller);
    engine::Transform* canvas = BuildInstructionPanel(controller);
    // What the lessons do not use waits out of sight: the upgrade entry and the settings.
    for (const char* name : {"UpgradeEntry", "SettingsButton"}) {
        // A name that finds nothing is skipped without a word, so renaming one of these objects
        // elsewhere would leave it on show during the lessons.
        if (GameObject* hidden = world.Find(name))
            controller->tutorialHideObjects.emplace_back(hidden);
    }

    auto* plants = world.FindObjectOfType<tessel::ShopController>(true);
    ENGINE_ASSERT(plants != nullptr && !plants->existButtons.empty(),
                  "the buying lesson points at the plant panel's first button");
    controller->firstFieldBuyButton = plants->existButtons.front();
    BuildInterfaceHand(controller, controller->firstFieldBuyButton.get(), canvas);

    std::vector<tessel::FieldButtonController*> slots =
        shop->gameObject()->GetComponentsInChildren<tessel::FieldButtonController>(true);
    // Lesson n starts from slot n, so the slots are put in order of their index and not left in
    // the order of the search.
    std::sort(slots.begin(), slots.end(),
              [](const auto* a, const auto* b) { return a->Index() < b->Index(); });
    ENGINE_ASSERT(slots.size() >= kPlacementLessons.size(),
                  "each placement lesson starts from a shop slot of its own");

    // The three placement lessons, then every other cell of the first area.
    std::vector<tessel::GridCell*> cells = CellsOf(island->gameObject());
    // Gathers the cells of all placement lessons, so that the last list can leave them out.
    std::vector<tessel::GridCell*> lessonCells;
    for (std::size_t n = 0; n < kPlacementLessons.size(); ++n) {
        // The finger's goal is worked out once, as a fixed world position, so the island must
        // already stand in its place when Build runs.
        LessonCells lesson = CellsOfLesson(kPlacementLessons[n], cells);
        lessonCells.insert(lessonCells.end(), lesson.list.stepGrids.begin(),
                           lesson.list.stepGrids.end());
        controller->grids.push_back(lesson.list);
        engine::Transform* slot = n < slots.size() ? slots[n]->transform() : nullptr;
        std::string number = std::to_string(n + 1);
        // Points go in as pairs: lesson n has its start at 2n and its end at 2n + 1, so the second
        // lesson (n = 1) uses entries 2 and 3. The start has the slot as its target; the end has
        // no target, only the finger's position.
        controller->dragPoints.push_back(
            Point("DragStart" + number, tutorial->transform(), camera, slot));
        controller->dragPoints.push_back(
            Point("DragEnd" + number, tutorial->transform(), camera, nullptr, lesson.fingerPoint));
    }
    tessel::TutorialGridList rest;
    if (tessel::GridArea* first = AreaOf(island, tessel::AreaType::Area1)) {
        for (tessel::GridCell* cell : CellsOf(first->gameObject())) {
            bool inLesson =
                std::find(lessonCells.begin(), lessonCells.end(), cell) != lessonCells.end();
            // Cells marked as start cells are left out along with those of the lessons.
            if (!cell->startGrid && !inLesson)
                rest.stepGrids.push_back(cell);
        }
    }
    // Added even when it is empty, so the list after the placement lessons' own is there whatever
    // the island has.
    controller->grids.push_back(rest);

    if (!slots.empty()) {
        tessel::FieldButtonController* first = slots.front();
        // A slot carries its red cross in one of two layouts, so each gets a point of its own. The
        // point is a child of the cross's look and is therefore active only while that version is
        // shown.
        for (GameObject* layout : first->innerButtonVersions) {
            engine::Transform* look =
                layout != nullptr ? layout->transform()->Find("DiscardButton/Look") : nullptr;
            if (look == nullptr)
                continue;
            GameObject* point = Point("DiscardPoint", look, camera, look, Vector3::zero(),
                                      kBesideCross, kPointLeft);
            controller->discardPoints.push_back(point);
        }
        controller->rotatePoint =
            Point("RotatePoint", tutorial->transform(), camera, first->transform(), Vector3::zero(),
                  kBesideSlot, kPointLeft);
        // The bought piece, once turned, goes from the first slot to the cells left free.
        LessonCells bought = CellsOfLesson(kBoughtPiecePlace, cells);
        // The same arrangement as a placement lesson, a cell list and a start and end pair, but
        // kept in fields of its own so that it does not shift the numbering of the lists above.
        controller->boughtPieceCells = bought.list;
        controller->boughtDragPoints.push_back(
            Point("BoughtDragStart", tutorial->transform(), camera, first->transform()));
        controller->boughtDragPoints.push_back(
            Point("BoughtDragEnd", tutorial->transform(), camera, nullptr, bought.fingerPoint));
    }
    if (tessel::GridArea* second = AreaOf(island, tessel::AreaType::Area2)) {
        // The path must match the names given where the area's price tag is built. If it finds
        // nothing, the hand points at the area itself, still 78 pixels below.
        engine::Transform* tag = second->transform()->Find("PurchaseArea/Marker/Tag");
        controller->buyAreaPoint =
            Point("BuyAreaPoint", tutorial->transform(), camera,
                  tag != nullptr ? tag : second->transform(), Vector3::zero(), kBelowTag);
    }
}

}  // namespace content::TutorialContent
