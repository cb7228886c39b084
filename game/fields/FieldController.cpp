/*
 * Moves a field piece between its slot, the pointer, the grid, the bin and its removal. Init has
 * two paths: with a slot the piece takes its resting pose there, without one it is set up as a
 * placed piece at once. PlaceField turns the first kind into the second, while GetBackShop and
 * DestroyTrash are the other ways a drag can end. Placed pieces react to the grid's events, fading
 * when a drag starts and taking their plant material back when it ends. DigField undoes a
 * placement: it frees the cells, drops the saved record and shrinks the piece away.
 */
#include "game/fields/FieldController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionManager.h"
#include "game/farming/PlantController.h"
#include "game/fields/FieldDigController.h"
#include "game/fields/FieldTri.h"
#include "game/fields/IFieldSlot.h"
#include "game/fields/ITrashArea.h"
#include "game/fields/PlayerController.h"
#include "game/framework/AudioManager.h"
#include "game/framework/Log.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/MaterialManager.h"
#include "game/framework/VelmoraManagers.h"
#include "game/grid/GridCell.h"
#include "game/grid/IslandSettings.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/Island.h"
#include "game/tuning/PlantScriptable.h"

namespace tessel {

namespace {

// The downward ray starts 10 above the piece and is 100 long, so it reaches 90 below the piece's
// own height.
constexpr float kRayLift = 10.0f;
constexpr float kRayLength = 100.0f;
constexpr float kBackMoveSeconds = 0.3f;
constexpr float kBackScaleSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.3f;
// Longer than the shrink, because the piece is destroyed when this move completes: it has vanished
// at 0.3 s and goes at 0.5 s.
constexpr float kTrashMoveSeconds = 0.5f;
// How high a held piece's tile floats above the piece's own place, and how far above the ground
// its shadow lies.
constexpr float kHeldRaise = 0.25f;
constexpr float kShadowAboveGround = 0.012f;

// Falls back to a global lookup when the caller has no managers yet or they hold no material
// manager. The result can still be null, so callers check it.
Velmora::MaterialManager* Materials(Velmora::VelmoraManagers* managers) {
    if (managers != nullptr && managers->MaterialManager() != nullptr)
        return managers->MaterialManager();
    return Velmora::FindManager<Velmora::MaterialManager>();
}

// Zero counts as positive, so the result is never 0 and cannot flatten an axis by itself.
float SignOf(float value) {
    return value < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

void FieldController::Start() {
    // Both pointers are filled only when still empty, since Init or SetSelected may have set them
    // already.
    if (playerController == nullptr)
        playerController = PlayerController::Instance();
    if (managers == nullptr)
        managers = Velmora::VelmoraManagers::Instance();
}

// The slot is kept as a raw pointer, so its life record is asked first. Without a record, or once
// the slot is dead, the answer is null and the stale pointer is not handed out.
IFieldSlot* FieldController::ConnectedSlot() const {
    return slotLife_ && slotLife_->alive ? connectedButtonController : nullptr;
}

// Init does not write to the island's saved records, so rebuilding a piece adds no second entry
// for it. Only PlaceField appends one.
void FieldController::Restore(PoolType plant, PlayGridController* grid,
                              engine::Vector2 anchorCoords) {
    Init(nullptr, plant, grid, anchorCoords);
    ActionManager::OnFieldLocated.Raise(this);
}

void FieldController::Init(IFieldSlot* slot, PoolType plant, PlayGridController* grid,
                           engine::Vector2 anchorCoords,
                           const std::vector<GrowthState>& growthStates) {
    // Set here as well as in Start, because the materials chosen below are needed right away.
    managers = Velmora::VelmoraManagers::Instance();
    plantType = plant;
    // Read before the field is overwritten, since the old grid's events may have to be dropped
    // further down.
    PlayGridController* previousGrid = activeGridController.get();
    activeGridController = grid;

    engine::Material* material = nullptr;
    if (slot != nullptr) {
        SetSlot(slot);
        if (engine::GameObject* display = slot->FieldDisplay())
            transform()->SetParent(display->transform());
        // Read after parenting, so both values are relative to the slot's display. GetBackShop
        // parents the piece there again and tweens to these same local values.
        defaultLocalPos = transform()->localPosition();
        defaultLocalRot = transform()->localRotation();
        // Drawn with the shop, over the farm.
        SetMeshLayer("SecondCameraRender");
        if (Velmora::MaterialManager* materials = Materials(managers))
            material = materials->DefaultFieldMat();
    } else {
        // Plants are gathered before they are activated, and the grid was assigned above because
        // the plants and their sell price are taken from it.
        GatherPlants();
        ActivatePlants(growthStates);
        locatedCellCoords = anchorCoords;
        located_ = true;
        MakeDiggable();
        // Dropping the old grid also resets the listening flag. Without that, ListenToGrid would
        // return early and the piece would stay tied to the previous grid.
        if (previousGrid != nullptr)
            StopListening(previousGrid);
        ListenToGrid(grid);
        ListenToDigging();
        material = PlantMaterial();
    }
    SetMaterial(material);
    transform()->SetLocalScale(engine::Vector3::one());
    childTris = gameObject()->GetComponentsInChildren<FieldTri>(true);
}

// Until the fit check has passed, nothing is claimed or saved, so both early exits can simply send
// the piece home. After it the piece is committed: cells, slot, events and record change together,
// and the data event is raised once the record is in the list.
void FieldController::PlaceField(GridCell* cell, int layerMask) {
    PlayGridController* grid = activeGridController.get();
    if (cell == nullptr || grid == nullptr ||
        grid != ActionManager::ActivePlayGridController.Ask()) {
        GetBackShop();
        return;
    }
    // The piece lands where it is shown snapped: with its anchor on the cell.
    transform()->SetPosition(cell->transform()->position() + engine::Vector3::up() * kSnapLift);
    if (!CheckPlacable()) {
        GetBackShop();
        return;
    }
    // Ends a tagged move or turn that might otherwise go on pulling the piece away from its cell.
    engine::Tweens::Kill(TweenId());
    ClearHeldLook();
    locatedCellCoords = cell->Coords();
    SetMaterial(PlantMaterial());

    for (FieldTri* tri : childTris)
        tri->PlaceTri(true);

    // The ray starts from the piece's present position, so the cell must be found before the
    // parent and the local position change below.
    engine::GameObject* parent = GetParent(layerMask);
    transform()->SetParent(parent != nullptr ? parent->transform() : nullptr);
    transform()->SetLocalPosition(engine::Vector3::zero());
    transform()->SetLocalScale(engine::Vector3::one());
    SetMeshLayer("Default");

    GatherPlants();
    ActivatePlants({});

    // The slot has to be told before the link is cut, because ConnectedSlot returns null after
    // SetSlot(nullptr).
    if (IFieldSlot* slot = ConnectedSlot())
        slot->FreeHoldinField(this);
    SetSlot(nullptr);
    located_ = true;

    MakeDiggable();
    // Raised before this piece subscribes, so the pieces already on the grid fade back in while
    // this one does not hear its own placing.
    grid->FieldPlaced.Raise(this);
    ListenToDigging();
    ListenToGrid(grid);

    if (Island* record = grid->IslandData()) {
        FieldData data;
        data.shape = shape;
        data.plantType = plantType;
        // Taken after parenting, so the record holds the resting position without the snap lift.
        // The anchor coordinates saved next to it are what DigField later finds the record by.
        data.position = transform()->position();
        data.locatedCellCoords = locatedCellCoords;
        record->locatedFields.push_back(data);
    }
    Velmora::AudioManager::Play(AudioType::PiecePlaced);
    ActionManager::OnDataUpdated.Raise();
    ActionManager::OnFieldLocated.Raise(this);
    if (playerController != nullptr)
        playerController->SetSelectedField(nullptr);
}

// Stops at the first triangle that does not fit. It relies on childTris, which Init fills, and an
// empty list counts as placeable.
bool FieldController::CheckPlacable() const {
    for (const FieldTri* tri : childTris) {
        if (!tri->CheckSutability())
            return false;
    }
    return true;
}

engine::GameObject* FieldController::GetParent(int layerMask) const {
    engine::RaycastHit hit;
    engine::Vector3 origin = transform()->position() + engine::Vector3::up() * kRayLift;
    if (!engine::Physics::Raycast(origin, engine::Vector3::down(), hit, kRayLength, layerMask)) {
        Velmora::Log::Message("No Cell Under Field 2");
        return nullptr;
    }
    engine::GameObject* hitObject = hit.collider->gameObject();
    // Only the first thing the ray hits is looked at. If it carries no GridCell the answer is
    // null, even when a cell lies further below.
    if (hitObject->GetComponent<GridCell>() == nullptr) {
        Velmora::Log::Message("No Cell Under Field");
        return nullptr;
    }
    return hitObject;
}

void FieldController::GetBackShop() {
    engine::Tweens::Kill(TweenId());
    ClearHeldLook();
    IFieldSlot* slot = ConnectedSlot();
    engine::GameObject* display = slot != nullptr ? slot->FieldDisplay() : nullptr;
    if (display == nullptr) {
        // A piece whose slot has gone has nowhere to wait.
        Destroy(gameObject());
        return;
    }
    transform()->SetParent(display->transform());
    engine::Tweens::LocalMove(transform(), defaultLocalPos, kBackMoveSeconds).SetId(TweenId());
    engine::Tweens::LocalRotateQuaternion(transform(), defaultLocalRot, kBackMoveSeconds)
        .SetId(TweenId());
    engine::Tweens::Scale(transform(), engine::Vector3::one(), kBackScaleSeconds);
    // The slot cannot be null here, since a display was found through it.
    slot->TakeFieldBack();
    // Tells the placed pieces that the drag is over, which makes them fade back in.
    if (PlayGridController* grid = activeGridController.get())
        grid->FieldGotBackShop.Raise();
    SetMeshLayer("SecondCameraRender");
    // With these flags Alert picks the default field material, clearing an alert or fit colour
    // left from the drag.
    Alert(false, false, true, false);
    Velmora::AudioManager::Play(AudioType::PieceSentBack);
}

void FieldController::DestroyTrash(ITrashArea* trashArea) {
    engine::Tweens::Kill(TweenId());
    ClearHeldLook();
    if (IFieldSlot* slot = ConnectedSlot())
        slot->FreeHoldinField(this);
    SetSlot(nullptr);
    if (PlayGridController* island = activeGridController.get())
        island->FieldDroppedInBin.Raise();
    engine::Transform* point = trashArea != nullptr ? trashArea->TrashPoint() : nullptr;
    transform()->SetParent(point);
    // The callback runs half a second later, when the bin or the grid may be gone. The point's Ref
    // stands in for the bin's life, as trashArea itself is a raw pointer, and the grid is held
    // through a Ref of its own.
    engine::Ref<engine::Transform> pointRef = point;
    engine::Ref<PlayGridController> grid = activeGridController;
    engine::Tweens::Scale(transform(), engine::Vector3::zero(), kShrinkSeconds)
        .SetEase(engine::Ease::InBack);
    engine::Tweens::LocalMove(transform(), engine::Vector3::zero(), kTrashMoveSeconds)
        .SetId(TweenId())
        .OnComplete([this, trashArea, pointRef, grid] {
            if (pointRef.get() != nullptr)
                trashArea->OutTrashArea();
            Destroy(gameObject());
            if (PlayGridController* island = grid.get())
                island->FieldTrashed.Raise();
        });
    Velmora::AudioManager::Play(AudioType::PieceSentBack);
}

void FieldController::DigField() {
    if (!located_)
        return;
    // Cleared first, so a second dig during the shrink returns at once and OnPurchaseProcess,
    // which asks IsLocated, does not charge again.
    located_ = false;
    // From here the end of digging no longer resets the layer and material of a piece that is on
    // its way out.
    StopListeningToDigging();
    SetMeshLayer("Default");
    // A shrinking piece must not be hit by rays any more, so its collider goes off before the
    // tween starts.
    if (auto* collider = fieldMeshRenderer.get() != nullptr
                             ? fieldMeshRenderer->GetComponent<engine::MeshCollider>()
                             : nullptr)
        collider->SetEnabled(false);
    for (FieldTri* tri : childTris)
        tri->PlaceTri(false);

    engine::Ref<PlayGridController> grid = activeGridController;
    engine::Tweens::Kill(TweenId());
    engine::Tweens::Scale(transform(), engine::Vector3::zero(), kShrinkSeconds)
        .SetEase(engine::Ease::InBack)
        .SetId(TweenId())
        .OnComplete([this, grid] {
            Destroy(gameObject());
            if (PlayGridController* island = grid.get())
                island->FieldTrashed.Raise();
        });

    // The record of this piece's own island: the pickaxe may reach a neighbour's piece.
    if (Island* record = grid.get() != nullptr ? grid->IslandData() : nullptr) {
        // The record goes at once, not after the shrink, so the data event below already describes
        // the island without this piece. Anchor coordinates are compared exactly, which works
        // because both sides were copied from the same cell. If none matches, the list stays as it
        // is.
        auto& fields = record->locatedFields;
        auto found = std::find_if(fields.begin(), fields.end(), [this](const FieldData& data) {
            return data.locatedCellCoords.x == locatedCellCoords.x &&
                   data.locatedCellCoords.y == locatedCellCoords.y;
        });
        if (found != fields.end())
            fields.erase(found);
    }
    ActionManager::OnDataUpdated.Raise();
}

// Can be called again on the same piece: the collider and the dig target are added only when
// absent, and an existing collider is merely enabled. Both sit on the mesh object, from where
// FieldDigController finds the piece among its parents.
void FieldController::MakeDiggable() {
    engine::MeshRenderer* renderer = fieldMeshRenderer.get();
    if (renderer == nullptr)
        return;
    engine::GameObject* meshObject = renderer->gameObject();
    auto* collider = meshObject->GetComponent<engine::MeshCollider>();
    if (collider == nullptr) {
        collider = meshObject->AddComponent<engine::MeshCollider>();
        collider->SetSharedMesh(renderer->mesh());
    }
    collider->SetEnabled(true);
    if (meshObject->GetComponent<FieldDigController>() == nullptr)
        meshObject->AddComponent<FieldDigController>();
}

// Runs when the dig tool is selected. The mesh joins the layer named for grid cells until
// SetLayerDefault takes it back.
void FieldController::SetLayerDiggable() {
    FadeOut();
    SetMeshLayer("GridCell");
}

void FieldController::SetLayerDefault() {
    FadeIn();
    SetMeshLayer("Default");
}

void FieldController::FadeOut() {
    FadeColor(true);
}

void FieldController::FadeIn() {
    FadeColor(false);
}

// A missing material manager gives null, which SetMaterial ignores, so the piece keeps its present
// look.
void FieldController::FadeColor(bool fade) {
    Velmora::MaterialManager* materials = Materials(managers);
    SetMaterial(fade ? (materials != nullptr ? materials->FieldFadeMat() : nullptr)
                     : PlantMaterial());
}

// The first matching flag wins: notSuitable gives the alert material, then a false returnToDefault
// gives the faded one, then fit chooses between the fit and the default material. For example
// (false, false, true, true) ends in the fit material.
void FieldController::Alert(bool notSuitable, bool /*located*/, bool returnToDefault, bool fit) {
    Velmora::MaterialManager* materials = Materials(managers);
    if (materials == nullptr)
        return;
    if (notSuitable) {
        SetMaterial(materials->FieldAlertMat());
    } else if (!returnToDefault) {
        SetMaterial(materials->FieldFadeMat());
    } else if (fit) {
        SetMaterial(materials->FieldFitMat());
    } else {
        SetMaterial(materials->DefaultFieldMat());
    }
}

void FieldController::SetSelected() {
    // Stops a flight back to the slot that is still running, or it would work against the pointer.
    engine::Tweens::Kill(TweenId());
    if (playerController == nullptr)
        playerController = PlayerController::Instance();
    if (playerController != nullptr)
        playerController->SetSelectedField(this);
    // Unparented before the rotation is reset, so the slot's display no longer has a say in how
    // the piece is turned.
    transform()->SetParent(nullptr);
    // Out of the slot's tipped display the piece lies flat, as it will on the grid.
    transform()->SetRotation(engine::Quaternion::identity());
    Velmora::AudioManager::Play(AudioType::PiecePickedUp);
}

void FieldController::SetMeshScale(engine::Vector3 scale) {
    engine::MeshRenderer* renderer = fieldMeshRenderer.get();
    if (renderer == nullptr)
        return;
    engine::Vector3 current = renderer->transform()->localScale();
    // Mirroring lives in the sign of the scale. A mesh at (-1, 1, 1) given (2, 2, 2) becomes (-2,
    // 2, 2), so `scale` should be positive or it flips the axis.
    renderer->transform()->SetLocalScale(
        {SignOf(current.x) * scale.x, SignOf(current.y) * scale.y, SignOf(current.z) * scale.z});
}

void FieldController::ShowHeldLook(bool raised, bool shadowShown, float groundY) {
    DrawOnTop(raised || shadowShown);
    // Only the mesh is lifted. The piece's own transform stays put, so the fit check and the cell
    // ray do not depend on this look.
    if (engine::MeshRenderer* renderer = fieldMeshRenderer.get())
        renderer->transform()->SetLocalPosition({0.0f, raised ? kHeldRaise : 0.0f, 0.0f});
    engine::GameObject* shadow = fieldShadow.get();
    if (shadow == nullptr)
        return;
    if (shadow->activeSelf() != shadowShown)
        shadow->SetActive(shadowShown);
    if (shadowShown) {
        engine::Vector3 at = transform()->position();
        // Placed in world space, so the shadow stays near the ground however high the piece
        // floats: with groundY 0 it lies at 0.012.
        shadow->transform()->SetPosition({at.x, groundY + kShadowAboveGround, at.z});
    }
}

void FieldController::DrawOnTop(bool onTop) {
    // Avoids walking all children when nothing changes. Inactive ones are included below, so a
    // hidden shadow has the right layer once it is shown.
    if (onTop == drawnOnTop_)
        return;
    drawnOnTop_ = onTop;
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        renderer->drawLayer = onTop ? kCarriedDrawLayer : 0;
}

void FieldController::ClearHeldLook() {
    ShowHeldLook(false, false, 0.0f);
}

engine::Material* FieldController::CurrentMaterial() const {
    engine::MeshRenderer* renderer = fieldMeshRenderer.get();
    return renderer != nullptr ? renderer->sharedMaterial() : nullptr;
}

// Null means no change, which lets callers pass on a failed material lookup unchecked.
void FieldController::SetMaterial(engine::Material* material) {
    engine::MeshRenderer* renderer = fieldMeshRenderer.get();
    if (renderer != nullptr && material != nullptr && renderer->sharedMaterial() != material)
        renderer->SetSharedMaterial(material);
}

engine::Material* FieldController::PlantMaterial() const {
    Velmora::MaterialManager* materials = Materials(managers);
    return materials != nullptr ? materials->GetFieldMat(plantType) : nullptr;
}

void FieldController::SetSlot(IFieldSlot* slot) {
    connectedButtonController = slot;
    // The slot interface is cast to the engine object behind it to reach its life record. A slot
    // that is no engine object gets none, and ConnectedSlot then treats it as absent.
    auto* object = dynamic_cast<engine::Object*>(slot);
    slotLife_ = object != nullptr ? object->life() : nullptr;
}

void FieldController::GatherPlants() {
    plants = gameObject()->GetComponentsInChildren<PlantController>(true);
}

// Falls back to 1 when the grid, its settings or the plant's data cannot be found.
int FieldController::PlantSellPrice() const {
    PlayGridController* grid = activeGridController.get();
    IslandSettings* settings = grid != nullptr ? grid->GetIslandSettings() : nullptr;
    PlantScriptable* plant = settings != nullptr ? settings->GetFieldPlantData(plantType) : nullptr;
    return plant != nullptr ? plant->plantSellPrice : 1;
}

void FieldController::ActivatePlants(const std::vector<GrowthState>& growthStates) {
    int sellPrice = PlantSellPrice();
    for (std::size_t i = 0; i < plants.size(); ++i) {
        // With three plants and a list of one state, the first plant takes that state and the
        // other two start as Seed.
        GrowthState state = i < growthStates.size() ? growthStates[i] : GrowthState::Seed;
        plants[i]->ActivatePlant(activeGridController.get(), plantType, sellPrice, state);
    }
}

// The flag keeps a second call from subscribing twice. A drag starting fades the piece, and each
// of the three ways it can end brings the plant material back.
void FieldController::ListenToGrid(PlayGridController* grid) {
    if (grid == nullptr || listeningToGrid_)
        return;
    listeningToGrid_ = true;
    gridEvents_ += grid->FieldStartedDragging.Subscribe<&FieldController::FadeOut>(this);
    gridEvents_ += grid->FieldPlaced.Subscribe<&FieldController::OnOtherFieldPlaced>(this);
    gridEvents_ += grid->FieldTrashed.Subscribe<&FieldController::FadeIn>(this);
    gridEvents_ += grid->FieldGotBackShop.Subscribe<&FieldController::FadeIn>(this);
}

void FieldController::StopListening(PlayGridController* grid) {
    // The grid is only checked for null; clearing drops the subscriptions whichever grid they
    // belong to.
    if (grid == nullptr || !listeningToGrid_)
        return;
    listeningToGrid_ = false;
    gridEvents_.Clear();
}

void FieldController::ListenToDigging() {
    if (listeningToDigging_)
        return;
    listeningToDigging_ = true;
    digging_ +=
        ActionManager::OnDiggingSelected.Subscribe<&FieldController::SetLayerDiggable>(this);
    digging_ +=
        ActionManager::OnDiggingCompleted.Subscribe<&FieldController::SetLayerDefault>(this);
}

void FieldController::StopListeningToDigging() {
    if (!listeningToDigging_)
        return;
    listeningToDigging_ = false;
    digging_.Clear();
}

void FieldController::SetMeshLayer(const char* layerName) {
    engine::MeshRenderer* renderer = fieldMeshRenderer.get();
    int layer = engine::LayerMask::NameToLayer(layerName);
    // A negative layer means the name is unknown, and the mesh then stays on the layer it has.
    if (renderer != nullptr && layer >= 0)
        renderer->gameObject()->SetLayer(layer);
}

// One id per piece, so killing by it stops this piece's tagged tweens and leaves other pieces
// alone.
int FieldController::TweenId() const {
    return gameObject()->GetInstanceID();
}

// FieldPlaced hands over the placed piece, which FadeIn does not take, so this adapts the call.
void FieldController::OnOtherFieldPlaced(FieldController*) {
    FadeIn();
}

}  // namespace tessel
