/*
 * Turns the pointer's press, hold and release into either the drag of a piece or a dig, as digMode
 * decides. Each hold step casts a ray from the camera, which also records hitPoint, and moves the
 * carried object there; the release casts once more and settles where it ends up. The dragged
 * piece arrives from outside through SetSelectedField and is let go in DragReleaseStep. Other code
 * reaches this state through the ActionManager channels bound in Awake and Start.
 */
#include "game/fields/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/ActionManager.h"
#include "game/core/AudioManager.h"
#include "game/fields/FieldController.h"
#include "game/grid/GridCell.h"
#include "game/grid/IGridCell.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AdvertisementController.h"
#include "game/shop/DigButtonController.h"
#include "game/shop/FieldDigController.h"
#include "game/shop/IDigButton.h"
#include "game/shop/IFieldShop.h"
#include "game/shop/ITrashArea.h"
#include "game/tuning/RemoteManager.h"
#include "game/util/SystemExt.h"
#include "sdk/Haptics.h"

namespace tessel {

namespace {

constexpr float kRayLength = 100.0f;
const char* const kShopAreaTag = "ShopArea";

// Where a piece floats when it is not snapped: a little above the finger's point, and one unit
// further ahead when it is aimed at a cell where it does not fit, so the finger does not hide it.
constexpr float kFloatLift = 0.2f;
constexpr float kFloatPush = 1.0f;
// A piece over the shop shrinks back to slot size.
constexpr float kShopScale = 0.1f;
// The top of a grid cell's tile above the cell's origin, where a snapped piece's shadow lies.
constexpr float kCellTop = 0.07f;

// The pickaxe: small over the shop's tools, large and held up ahead of the finger elsewhere.
constexpr float kPickaxeShopScale = 0.07f;
constexpr float kPickaxeShopLift = 0.01f;
constexpr float kPickaxeScale = 1.5f;
constexpr float kPickaxeLift = 0.7f;
constexpr float kPickaxePush = 1.5f;

// Takes null as well, so the result of a ray that met nothing can be passed straight in.
template <class T>
T* Find(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The shop's slots, bin and buttons stand on the shop: a pointer over any of them is over the
// shop as much as one over the table itself.
bool IsShopArea(engine::GameObject* object) {
    // The tag may sit on a parent of the collider that was hit, so the search climbs to the root;
    // a null object skips the loop and counts as outside the shop.
    for (engine::Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (t->gameObject()->CompareTag(kShopAreaTag))
            return true;
    }
    return false;
}

}  // namespace

void PlayerController::Awake() {
    ActionManager::SetActiveUIPanel.Subscribe<&PlayerController::SetActiveUIPanel>(this);
    ActionManager::HasActiveUIPanel.Assign<&PlayerController::HasActiveUIPanel>(this);
    ActionManager::HasAnySelectedField.Assign<&PlayerController::GetSelectedField>(this);
}

void PlayerController::Start() {
    if (mainCam.get() == nullptr)
        mainCam = engine::Camera::main();
    digController = DigButtonController::Instance.get();
    remoteManager = RemoteManager::Instance();
    ActionManager::OnDiggingSelected.Subscribe<&PlayerController::ActivateDigMode>(this);
    ActionManager::OnDiggingCompleted.Subscribe<&PlayerController::DeactivateDigMode>(this);
    ActionManager::OnOfferRWActivated.Subscribe<&PlayerController::OnOfferRWActivated>(this);
    ActionManager::OnOfferRWCompleted.Subscribe<&PlayerController::OnOfferRWCompleted>(this);
    ActionManager::IncomeMultiplier.Assign<&PlayerController::IncomeMultiplier>(this);
}

// The press comes first because it clears mouseUp, which DragHoldStep tests; the other way round,
// a new drag could lose its first frame to the flag left by the last release.
void PlayerController::Update() {
    if (engine::Input::GetMouseButtonDown(0))
        PressStep();
    if (engine::Input::GetMouseButton(0))
        HoldStep();
    if (engine::Input::GetMouseButtonUp(0))
        ReleaseStep();
}

// Clearing both flags lets a new piece give its own snap feedback and not inherit the fit of the
// one before. Only a null field raises the event here; DragReleaseStep resets activeField directly
// and does not pass through this method.
void PlayerController::SetSelectedField(FieldController* field) {
    activeField = field;
    vibrated = false;
    heldFits_ = false;
    if (field == nullptr)
        ActionManager::OnSelectedItemLeaved.Raise();
}

void PlayerController::SetActiveUIPanel(bool active) {
    if (active) {
        ActionManager::CameraTouchInputStatus.Raise(false);
    } else {
        ActionManager::CameraTouchInputStatus.Raise(true);
        ActionManager::OnUIPanelClosed.Raise();
    }
    hasActiveUI = active;
}

void PlayerController::OnOfferRWActivated(OfferType type) {
    if (type == OfferType::IncomeBoost && remoteManager != nullptr)
        incomeMultiplier = remoteManager->IncomeOfferMultiplier();
}

// The boost replaces the multiplier and does not stack on it, so its end goes straight back to 1.
void PlayerController::OnOfferRWCompleted(OfferType type) {
    if (type == OfferType::IncomeBoost)
        incomeMultiplier = 1;
}

void PlayerController::CheckInterAD() {
    AdvertisementController::ShowInter(EventMessageType::none, EventMessageType::none);
}

// hitPoint changes only on a hit and keeps its old value on a miss, so it should be read only
// after this has returned an object.
engine::GameObject* PlayerController::GetHitObject() {
    engine::Camera* camera = mainCam.get();
    if (camera == nullptr)
        return nullptr;
    engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, kRayLength, rayLayer))
        return nullptr;
    hitPoint = hit.point;
    return hit.collider->gameObject();
}

// The ray starts at the pickaxe and not at the pointer, because the tool is held ahead of the
// finger: the piece that counts is the one under the tool.
FieldDigController* PlayerController::GetDiggable() const {
    DigButtonController* button = digController.get();
    engine::GameObject* pickaxe = button != nullptr ? button->Pickaxe() : nullptr;
    if (pickaxe == nullptr)
        return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(pickaxe->transform()->position(), engine::Vector3::down(), hit,
                                  kRayLength, rayLayer))
        return nullptr;
    return hit.collider->gameObject()->GetComponent<FieldDigController>();
}

void PlayerController::PressStep() {
    mouseUp = false;
    mouseHeld_ = true;
    ActionManager::MouseHold.Assign<&PlayerController::MouseHeld>(this);
    engine::GameObject* hit = GetHitObject();
    // The ad needs a press that meets something in the scene, outside the shop and not covered by
    // the interface, at a time when the remote manager is waiting for input.
    if (hit != nullptr && !IsShopArea(hit) && !Velmora::SystemExt::IsPointerOverUI() &&
        remoteManager != nullptr && remoteManager->InterWaitForInput()) {
        AdvertisementController::ShowInter(EventMessageType::none, EventMessageType::none);
    }
}

void PlayerController::HoldStep() {
    if (digMode) {
        DigHoldStep();
    } else {
        DragHoldStep();
    }
}

void PlayerController::DigHoldStep() {
    engine::GameObject* hit = GetHitObject();
    if (hit == nullptr)
        return;
    DigButtonController* button = digController.get();
    engine::GameObject* pickaxe = button != nullptr ? button->Pickaxe() : nullptr;
    if (pickaxe == nullptr)
        return;

    // Asked before the tool is moved further down, so the mark belongs to the place where the
    // previous step left the pickaxe.
    FieldDigController* diggable = GetDiggable();
    FieldDigController* marked = lastHitDigController.get();
    if (diggable != nullptr) {
        alertedDiggingField = false;
        // Going straight from one piece to another clears the first and marks the second; staying
        // on the same piece does nothing. Moving off to bare ground clears the mark once and
        // forgets the piece.
        if (diggable != marked) {
            if (marked != nullptr)
                marked->Alert(false, true);
            diggable->Alert(true, true);
            lastHitDigController = diggable;
        }
    } else if (marked != nullptr && !alertedDiggingField) {
        alertedDiggingField = true;
        marked->Alert(false, true);
        lastHitDigController.reset();
    }

    engine::Transform* tool = pickaxe->transform();
    // Without a parent, the local scale set below is the tool's real size, whatever the scale of
    // the holder it came from.
    tool->SetParent(nullptr);
    bool overTools = IsOverShopTools(hit);
    // Drawn with the shop over the shop, with the farm over the farm.
    pickaxe->SetLayerRecursively(
        engine::LayerMask::NameToLayer(IsShopArea(hit) ? "SecondCameraRender" : "Default"));
    // Over the farm the tool is drawn at scale 1.5, held 0.7 above the hit point and 1.5 ahead of
    // it; over the shop's tools it shrinks to 0.07 and lies 0.01 above the point with no push.
    float scale = overTools ? kPickaxeShopScale : kPickaxeScale;
    float lift = overTools ? kPickaxeShopLift : kPickaxeLift;
    float push = overTools ? 0.0f : kPickaxePush;
    tool->SetLocalScale(engine::Vector3::one() * scale);
    tool->SetPosition(hitPoint + engine::Vector3::up() * lift + engine::Vector3::forward() * push);
}

void PlayerController::DragHoldStep() {
    FieldController* field = activeField.get();
    // mouseUp stays set from a release to the next press, so a piece selected in between is not
    // moved.
    if (field == nullptr || mouseUp)
        return;
    engine::GameObject* hit = GetHitObject();
    if (hit == nullptr)
        return;

    GridCell* cell = NominatedCell(hit);
    lastHitCell = cell;
    engine::Transform* piece = field->transform();
    // Full size is restored before the placement test, since an earlier step over the shop may
    // have left the piece at 0.1, which would also draw its child objects in towards its centre.
    piece->SetLocalScale(engine::Vector3::one());
    if (engine::MeshRenderer* mesh = field->FieldMeshRenderer()) {
        const char* layer = IsShopArea(hit) ? "SecondCameraRender" : "Default";
        mesh->gameObject()->SetLayer(engine::LayerMask::NameToLayer(layer));
    }

    bool snapped = false;
    if (cell != nullptr) {
        // The piece is first moved onto the cell and only then tested, because its triangles find
        // their cells from where they stand. If it does not fit, it is moved again to float by the
        // finger.
        piece->SetPosition(cell->transform()->position() +
                           engine::Vector3::up() * FieldController::kSnapLift);
        snapped = field->CheckPlacable();
        if (snapped) {
            // One haptic and one sound for each snap: sliding from one fitting cell straight to
            // the next keeps the flag set, and it clears once a step ends without a fit.
            if (!vibrated) {
                vibrated = true;
                sdk::Haptics::Current().LightImpact();
                Velmora::AudioManager::Play(AudioType::PieceSnapped);
            }
        } else {
            piece->SetPosition(hitPoint + engine::Vector3::up() * kFloatLift +
                               engine::Vector3::forward() * kFloatPush);
        }
    } else {
        piece->SetPosition(hitPoint + engine::Vector3::up() * kFloatLift);
        if (IsOverShopTools(hit))
            piece->SetLocalScale(engine::Vector3::one() * kShopScale);
    }
    if (!snapped)
        vibrated = false;
    heldFits_ = snapped;

    // Lifted with its shadow on the cells it would cover, or on the ground under it.
    bool overShop = IsShopArea(hit) || IsOverShopTools(hit);
    // The cell cannot be null here, as snapped becomes true only in the branch that tested it. A
    // cell whose origin is at height 0.5 puts the shadow at 0.57.
    if (snapped) {
        field->ShowHeldLook(true, true, cell->transform()->position().y + kCellTop);
    } else {
        field->ShowHeldLook(!overShop, Find<IGridCell>(hit) != nullptr, hitPoint.y);
    }
    // Green where it will land, red while it has no place to go.
    field->Alert(!snapped, false, true, true);
}

// Dig mode takes precedence over a held piece, the same choice that HoldStep makes.
void PlayerController::ReleaseStep() {
    mouseHeld_ = false;
    ActionManager::MouseHold.Assign<&PlayerController::MouseHeld>(this);
    if (digMode) {
        DigReleaseStep();
    } else if (activeField.get() != nullptr) {
        DragReleaseStep();
    }
}

void PlayerController::DigReleaseStep() {
    DigButtonController* button = digController.get();
    if (button == nullptr)
        return;
    // With 50 in hand and a cost of 80 nothing is dug and dig mode stays on, so the next hold
    // carries the pickaxe again. A button that answers IsADButton passes whatever the balance.
    if (PrefManager::GetMoney() < button->Cost() && !button->IsADButton())
        return;
    FieldDigController* diggable = GetDiggable();
    if (diggable != nullptr)
        diggable->OnFieldDig(button);
    // The slot is told whether a piece was under the pickaxe; the tool goes back either way.
    button->GetBackInSlot(diggable != nullptr);
    lastHitDigController.reset();
    alertedDiggingField = false;
    digMode = false;
    ActionManager::OnDiggingCompleted.Raise();
}

// Tries the targets in order: a cell, then the bin, then home. The cell is passed to PlaceField
// even if the last hold step did not find a fit, so heldFits_ plays no part in this choice.
void PlayerController::DragReleaseStep() {
    FieldController* field = activeField.get();
    mouseUp = true;
    engine::GameObject* hit = GetHitObject();
    GridCell* cell = NominatedCell(hit);
    if (cell != nullptr) {
        field->PlaceField(cell, rayLayer);
    } else if (auto* trash = Find<ITrashArea>(hit)) {
        field->DestroyTrash(trash);
    } else {
        // Let go anywhere else, even where the pointer meets nothing (off the window): the piece
        // goes home rather than being left in the air.
        field->GetBackShop();
    }
    lastHitCell.reset();
    activeField.reset();
    heldFits_ = false;
}

// The hit cell names the target, which is a neighbour and not itself. With no grid cell under the
// pointer, or no neighbour to name, the result is null and the piece floats free or, on release,
// falls through to the bin or its slot.
GridCell* PlayerController::NominatedCell(engine::GameObject* hitObject) {
    IGridCell* cell = Find<IGridCell>(hitObject);
    return cell != nullptr ? cell->OnMouseOverGridCell() : nullptr;
}

// Goes by components where IsShopArea goes by tag, so the two can differ for the same object. The
// shop is also looked for among the parents, the dig button only on the hit object.
bool PlayerController::IsOverShopTools(engine::GameObject* hitObject) {
    if (hitObject == nullptr)
        return false;
    return hitObject->GetComponentInParent<IFieldShop>(true) != nullptr ||
           hitObject->GetComponent<IDigButton>() != nullptr;
}

void PlayerController::ActivateDigMode() {
    digMode = true;
}

void PlayerController::DeactivateDigMode() {
    digMode = false;
}

}  // namespace tessel
