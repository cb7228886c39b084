/*
 * Keeps one cell's state in step with its look, its island and the saved game. OnStart settles
 * whether the cell is covered, and ActivateCell opens it when its area opens, after which FillCell
 * and EmptyCell switch it between covered and empty. Both update isEmpty before telling the island
 * that its free cells changed, edit the record's filledGrids, then raise OnDataUpdated. The drag
 * events are followed only while the cell is open and empty, so a covered cell is not recoloured.
 */
#include "game/grid/GridCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionManager.h"
#include "game/framework/MaterialManager.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/Island.h"
#include "game/persistence/PrefManager.h"
#include "game/scene/ObjectManager.h"

namespace tessel {

namespace {

constexpr float kRiseDepth = 1.0f;
constexpr float kRiseSeconds = 1.0f;
constexpr float kRiseMaxDelay = 0.2f;
// Compared with a squared distance, so it allows an offset of 0.00001. Coordinates are whole
// numbers, and even a direct neighbour is 1 away.
constexpr float kSameCellSquared = 0.0000000001f;

}  // namespace

// Must run before ActivateCell. A cell counts as covered if it is a start cell or its coords are
// in the record's filledGrids; without a record only startGrid decides.
void GridCell::OnStart(PlayGridController* controller, float multiplier) {
    gridController = controller;
    incomeMultiplier = multiplier;
    isEmpty = !startGrid;
    Island* record = controller != nullptr ? controller->IslandData() : nullptr;
    bool covered = false;
    if (record != nullptr) {
        for (const GridData& filled : record->filledGrids)
            covered = covered || filled.coords == coords;
    }
    if (covered) {
        isEmpty = false;
        ShowTriangle(false);
    } else if (startGrid) {
        ShowTriangle(false);
    }
}

void GridCell::ActivateCell(bool initial) {
    // A covered cell becomes active without showing its triangle or following drags, so that
    // EmptyCell can later free it for use at once.
    if (!isEmpty) {
        isActive = true;
        ActivateCollider();
        return;
    }
    ShowTriangle(true);
    engine::MeshRenderer* triangle = gridRenderer.get();
    if (initial || triangle == nullptr) {
        OpenNow();
        return;
    }
    engine::Transform* t = triangle->transform();
    // Read before the triangle is lowered, because the tween has to bring it back to this local
    // height.
    float height = t->localPosition().y;
    t->SetPosition(t->position() - engine::Vector3{0.0f, kRiseDepth, 0.0f});
    rising_ = true;
    // The random delay staggers the cells of an area, and OutBack overshoots slightly before
    // settling. isActive stays false until the end, so CheckSuitablity refuses pieces during the
    // rise.
    engine::Tweens::LocalMoveY(t, height, kRiseSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(engine::Random::Range(0.0f, kRiseMaxDelay))
        .OnComplete([this, life = this->life()] {
            // The tween may finish after the cell is gone, so the separately held life record is
            // checked before any member is touched.
            if (!life->alive)
                return;
            rising_ = false;
            OpenNow();
        });
}

// isActive is set before the island is notified, so the cell already counts as free when the
// island hears of the change.
void GridCell::OpenNow() {
    SubscribeLook();
    FadeColor(false);
    isActive = true;
    ActivateCollider();
    if (gridController != nullptr)
        gridController->NoteFreeCellsChanged();
}

// Several paths lead here, from the area going on sale to the cell opening, so an existing
// collider ends the call.
void GridCell::ActivateCollider() {
    if (GetComponent<engine::MeshCollider>() != nullptr)
        return;
    auto* collider = gameObject()->AddComponent<engine::MeshCollider>();
    ObjectManager* objects = ObjectManager::Instance();
    if (objects != nullptr && objects->colliderMesh != nullptr)
        collider->SetSharedMesh(objects->colliderMesh);
}

GridCell* GridCell::OnMouseOverGridCell() {
    if (gridController == nullptr)
        return nullptr;
    // Asks for the neighbour one step up in y, not this cell, so a piece lands beside the cell
    // under the pointer.
    return gridController->GetAdjacentCell(coords, engine::Vector2{0.0f, 1.0f});
}

bool GridCell::CheckSuitablity(TriDirection triDirection) {
    return triDirection == direction && isEmpty && isActive &&
           gridController == ActionManager::ActivePlayGridController.Ask();
}

// Call once per covering: the record is appended without a search for duplicates, and EmptyCell
// removes a single entry.
void GridCell::FillCell() {
    isEmpty = false;
    if (gridController != nullptr)
        gridController->NoteFreeCellsChanged();
    ShowTriangle(false);
    UnsubscribeLook();
    if (Island* record = gridController != nullptr ? gridController->IslandData() : nullptr)
        record->filledGrids.push_back(GridData{coords, false});
    ActionManager::OnDataUpdated.Raise();
}

void GridCell::EmptyCell() {
    isEmpty = true;
    if (gridController != nullptr)
        gridController->NoteFreeCellsChanged();
    ShowTriangle(true);
    SubscribeLook();
    if (Island* record = gridController != nullptr ? gridController->IslandData() : nullptr) {
        auto& filled = record->filledGrids;
        for (auto it = filled.begin(); it != filled.end(); ++it) {
            engine::Vector2 d = it->coords - coords;
            if (d.x * d.x + d.y * d.y < kSameCellSquared) {
                filled.erase(it);
                // Erasing invalidates the iterator, so the loop has to end here.
                break;
            }
        }
    }
    ActionManager::OnDataUpdated.Raise();
}

void GridCell::SetMaterial(engine::Material* material) {
    if (engine::MeshRenderer* triangle = gridRenderer.get())
        triangle->SetSharedMaterial(material);
}

void GridCell::ShowTriangle(bool shown) {
    if (engine::MeshRenderer* triangle = gridRenderer.get())
        triangle->SetEnabled(shown);
}

void GridCell::SubscribeLook() {
    if (gridController == nullptr)
        return;
    // Assigning the whole array replaces earlier subscriptions, so a repeated call does not double
    // them.
    look_ = {
        gridController->FieldStartedDragging.Subscribe<&GridCell::OnFieldStartedDragging>(this),
        gridController->FieldPlaced.Subscribe<&GridCell::OnFieldPlaced>(this),
        gridController->FieldTrashed.Subscribe<&GridCell::OnFieldTrashed>(this),
        gridController->FieldGotBackShop.Subscribe<&GridCell::OnFieldGotBackShop>(this)};
}

void GridCell::UnsubscribeLook() {
    look_ = {};
}

void GridCell::FadeColor(bool fade) {
    // Only greying is skipped during the tutorial; the return to the normal material still goes
    // through.
    if (fade && PrefManager::IsTutorialActive())
        return;
    if (materialManager == nullptr)
        return;
    engine::Material* material =
        fade ? materialManager->GridGreyMaterial() : materialManager->GridNormalMaterial();
    if (material != nullptr)
        SetMaterial(material);
}

void GridCell::OnFieldStartedDragging() {
    FadeColor(true);
}
void GridCell::OnFieldPlaced(FieldController*) {
    FadeColor(false);
}
void GridCell::OnFieldTrashed() {
    FadeColor(false);
}
void GridCell::OnFieldGotBackShop() {
    FadeColor(false);
}

}  // namespace tessel
