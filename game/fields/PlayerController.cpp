#include "game/fields/PlayerController.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/ActionManager.h"
#include "game/fields/DigButtonController.h"
#include "game/fields/FieldController.h"
#include "game/fields/FieldDigController.h"
#include "game/fields/IDigButton.h"
#include "game/fields/IFieldShop.h"
#include "game/fields/ITrashArea.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/PrefabManager.h"
#include "game/framework/SystemExt.h"
#include "game/grid/GridCell.h"
#include "game/grid/IGridCell.h"
#include "game/grid/PlayGridController.h"
#include "game/grid/TriGrid.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AdvertisementController.h"
#include "game/tuning/RemoteManager.h"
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

// Snap assist: how far from the point one row above the finger (in cell widths on screen) a
// fitting anchor is still taken, and how much nearer another anchor must be before a snapped
// piece moves to it.
constexpr float kSnapReach = 1.0f;
constexpr float kSnapKeep = 0.3f;
// The neighbourhood of the preferred anchor searched, in grid steps.
constexpr int kSearchColumns = 3;
constexpr int kSearchRows = 2;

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
    subscriptions_ +=
        ActionManager::SetActiveUIPanel.Subscribe<&PlayerController::SetActiveUIPanel>(this);
    ActionManager::HasActiveUIPanel.Assign<&PlayerController::HasActiveUIPanel>(this);
    ActionManager::HasAnySelectedField.Assign<&PlayerController::GetSelectedField>(this);
}

void PlayerController::Start() {
    if (mainCam.get() == nullptr)
        mainCam = engine::Camera::main();
    digController = DigButtonController::Instance.get();
    remoteManager = RemoteManager::Instance();
    subscriptions_ +=
        ActionManager::OnDiggingSelected.Subscribe<&PlayerController::ActivateDigMode>(this);
    subscriptions_ +=
        ActionManager::OnDiggingCompleted.Subscribe<&PlayerController::DeactivateDigMode>(this);
    subscriptions_ +=
        ActionManager::OnOfferRWActivated.Subscribe<&PlayerController::OnOfferRWActivated>(this);
    subscriptions_ +=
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

void PlayerController::SetSelectedField(FieldController* field) {
    activeField = field;
    vibrated = false;
    heldFits_ = false;
    snappedCell_.reset();
    pulsedCell_.reset();
    leaveRaised_ = field == nullptr;
    if (field == nullptr)
        ActionManager::OnSelectedItemLeaved.Raise();
}

// Panels are counted: a panel that opens over another keeps the farm locked until the last of
// them closes, and only that close gives the camera back and tells the waiting components.
void PlayerController::SetActiveUIPanel(bool active) {
    if (active) {
        ++openPanels_;
        ActionManager::CameraTouchInputStatus.Raise(false);
    } else {
        if (openPanels_ > 0)
            --openPanels_;
        if (openPanels_ > 0)
            return;
        ActionManager::CameraTouchInputStatus.Raise(true);
        ActionManager::OnUIPanelClosed.Raise();
    }
    hasActiveUI = openPanels_ > 0;
}

void PlayerController::OnOfferRWActivated(OfferType type) {
    if (type == OfferType::IncomeBoost)
        incomeMultiplier = RemoteManager::TuningOf(remoteManager).IncomeOfferMultiplier;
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
    if (hit != nullptr && !IsShopArea(hit) && !Velmora::SystemExt::IsPointerOverUI() &&
        RemoteManager::TuningOf(remoteManager).InterWaitForInput) {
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
    if (field == nullptr || mouseUp)
        return;
    engine::GameObject* hit = GetHitObject();
    if (hit == nullptr)
        return;

    GridCell* preferred = nullptr;
    GridCell* anchor = ChooseAnchor(field, hit, preferred);
    bool snapped = anchor != nullptr;
    lastHitCell = snapped ? anchor : preferred;
    engine::Transform* piece = field->transform();
    piece->SetLocalScale(engine::Vector3::one());
    // Over the shop the piece is drawn with the shop, unless it is snapped onto the farm.
    bool overShop = (IsShopArea(hit) || IsOverShopTools(hit)) && !snapped;
    if (engine::MeshRenderer* mesh = field->FieldMeshRenderer()) {
        const char* layer = IsShopArea(hit) && !snapped ? "SecondCameraRender" : "Default";
        mesh->gameObject()->SetLayer(engine::LayerMask::NameToLayer(layer));
    }

    if (snapped) {
        piece->SetPosition(anchor->transform()->position() +
                           engine::Vector3::up() * FieldController::kSnapLift);
        // One pulse and one click for each new anchor, however long the piece stays on it.
        if (!vibrated || pulsedCell_.get() != anchor) {
            vibrated = true;
            pulsedCell_ = anchor;
            sdk::Haptics::Current().LightImpact();
            Velmora::AudioManager::Play(AudioType::PieceSnapped);
        }
    } else if (preferred != nullptr) {
        piece->SetPosition(hitPoint + engine::Vector3::up() * kFloatLift +
                           engine::Vector3::forward() * kFloatPush);
    } else {
        piece->SetPosition(hitPoint + engine::Vector3::up() * kFloatLift);
        if (IsOverShopTools(hit))
            piece->SetLocalScale(engine::Vector3::one() * kShopScale);
    }
    if (!snapped) {
        vibrated = false;
        pulsedCell_.reset();
    }
    heldFits_ = snapped;

    // Lifted with its shadow on the cells it would cover, or on the ground under it.
    if (snapped) {
        field->ShowHeldLook(true, true, anchor->transform()->position().y + kCellTop);
    } else {
        field->ShowHeldLook(!overShop, Find<IGridCell>(hit) != nullptr, hitPoint.y);
    }
    // Green where it will land, red while it has no place to go.
    field->Alert(!snapped, false, true, true);
}

GridCell* PlayerController::ChooseAnchor(FieldController* field, engine::GameObject* hitObject,
                                         GridCell*& preferred) {
    preferred = nullptr;
    engine::Camera* camera = mainCam.get();
    if (field == nullptr || hitObject == nullptr || camera == nullptr ||
        Find<ITrashArea>(hitObject) != nullptr) {
        snappedCell_.reset();
        return nullptr;
    }
    // Over the shop's table and buttons the finger still aims at the farm behind them, so that
    // the cells just above the shop can be reached from below.
    engine::Vector3 point = hitPoint;
    engine::GameObject* farmObject = hitObject;
    if (IsShopArea(hitObject) || IsOverShopTools(hitObject))
        farmObject = FarmObjectUnderPointer(point);

    // The finger's cell: the one hit, or, over ground without a cell's collider, the cell of the
    // lattice under the pointer.
    PlayGridController* grid = nullptr;
    int fingerX = 0, fingerY = 0;
    auto* hitCell = farmObject != nullptr ? farmObject->GetComponent<GridCell>() : nullptr;
    if (hitCell != nullptr) {
        grid = hitCell->GridController();
        fingerX = static_cast<int>(std::lround(hitCell->coords.x));
        fingerY = static_cast<int>(std::lround(hitCell->coords.y));
        preferred = hitCell->OnMouseOverGridCell();
    } else if (farmObject != nullptr) {
        grid = ActionManager::ActivePlayGridController.Ask();
        const GridCell* any =
            grid != nullptr && !grid->cells.empty() ? grid->cells.front() : nullptr;
        engine::Vector3 onGround;
        if (any == nullptr ||
            !PointerOnPlane(any->transform()->position().y + kCellTop, onGround) ||
            !grid->CoordsAt(onGround, fingerX, fingerY)) {
            snappedCell_.reset();
            return nullptr;
        }
        if (fingerX >= 0 && fingerY >= 0 && fingerX < grid->width && fingerY < grid->height)
            preferred = grid->GetAdjacentCell(
                {static_cast<float>(fingerX), static_cast<float>(fingerY)}, {0.0f, 1.0f});
    }
    if (grid == nullptr || grid != ActionManager::ActivePlayGridController.Ask()) {
        snappedCell_.reset();
        return nullptr;
    }

    // Distances on screen from the point one row above the finger.
    engine::Vector3 ground;
    const GridCell* sample = grid->cells.empty() ? nullptr : grid->cells.front();
    float groundY = sample != nullptr ? sample->transform()->position().y + kCellTop : 0.0f;
    if (!PointerOnPlane(groundY, ground)) {
        snappedCell_.reset();
        return nullptr;
    }
    engine::Vector3 aimWorld = ground + engine::Vector3::forward() * TriGrid::kRowHeight;
    engine::Vector3 aim = camera->WorldToScreenPoint(aimWorld);
    engine::Vector3 left = camera->WorldToScreenPoint(aimWorld - engine::Vector3::right() * 0.5f);
    engine::Vector3 right = camera->WorldToScreenPoint(aimWorld + engine::Vector3::right() * 0.5f);
    float cellWidth = std::hypot(right.x - left.x, right.y - left.y);
    float reach = kSnapReach * cellWidth;
    float keep = kSnapKeep * cellWidth;

    Velmora::PrefabManager* prefabs = Velmora::FindManager<Velmora::PrefabManager>();
    const std::vector<FootprintTri>* footprint =
        prefabs != nullptr ? prefabs->GetFootprint(field->Shape()) : nullptr;
    bool anyDirection = footprint == nullptr || footprint->empty();
    TriDirection anchorDirection = anyDirection ? TriDirection::Up : footprint->front().direction;

    struct Candidate {
        GridCell* cell;
        float distance;
        int fit;  // -1 not tested, 0 no, 1 yes
    };
    std::array<Candidate, (2 * kSearchColumns + 1) * (2 * kSearchRows + 1)> found{};
    std::size_t count = 0;
    for (int dy = -kSearchRows; dy <= kSearchRows; ++dy) {
        for (int dx = -kSearchColumns; dx <= kSearchColumns; ++dx) {
            GridCell* cell = grid->CellAt(fingerX + dx, fingerY + 1 + dy);
            if (cell == nullptr || !cell->IsActive() || !cell->IsEmpty() ||
                (!anyDirection && cell->direction != anchorDirection))
                continue;
            engine::Vector3 at = camera->WorldToScreenPoint(cell->transform()->position() +
                                                            engine::Vector3::up() * kCellTop);
            float distance = std::hypot(at.x - aim.x, at.y - aim.y);
            if (distance > reach + keep)
                continue;
            // Nearest first.
            std::size_t i = count++;
            while (i > 0 && found[i - 1].distance > distance) {
                found[i] = found[i - 1];
                --i;
            }
            found[i] = {cell, distance, -1};
        }
    }
    engine::Transform* piece = field->transform();
    auto fits = [&](Candidate& candidate) {
        if (candidate.fit < 0) {
            piece->SetPosition(candidate.cell->transform()->position() +
                               engine::Vector3::up() * FieldController::kSnapLift);
            candidate.fit = field->CheckPlacable() ? 1 : 0;
        }
        return candidate.fit == 1;
    };
    auto candidateOf = [&](const GridCell* cell) -> Candidate* {
        for (std::size_t i = 0; i < count; ++i) {
            if (found[i].cell == cell)
                return &found[i];
        }
        return nullptr;
    };

    Candidate* best = nullptr;
    if (Candidate* first = candidateOf(preferred); first != nullptr && fits(*first))
        best = first;
    for (std::size_t i = 0; best == nullptr && i < count && found[i].distance <= reach; ++i) {
        if (fits(found[i]))
            best = &found[i];
    }
    // A snapped piece stays put until another fitting anchor is clearly nearer.
    Candidate* current = candidateOf(snappedCell_.get());
    if (current != nullptr && current != best && fits(*current) &&
        (best == nullptr || best->distance > current->distance - keep))
        best = current;
    GridCell* chosen = best != nullptr ? best->cell : nullptr;
    snappedCell_ = chosen;
    return chosen;
}

engine::GameObject* PlayerController::FarmObjectUnderPointer(engine::Vector3& point) const {
    engine::Camera* camera = mainCam.get();
    if (camera == nullptr)
        return nullptr;
    int ui = engine::LayerMask::NameToLayer("UI");
    int mask = ui >= 0 ? rayLayer & ~(1 << ui) : rayLayer;
    engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, kRayLength, mask))
        return nullptr;
    point = hit.point;
    return hit.collider->gameObject();
}

bool PlayerController::PointerOnPlane(float height, engine::Vector3& point) const {
    engine::Camera* camera = mainCam.get();
    if (camera == nullptr)
        return false;
    engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    if (std::fabs(ray.direction.y) < 1e-5f)
        return false;
    float distance = (height - ray.origin.y) / ray.direction.y;
    if (distance <= 0.0f)
        return false;
    point = ray.GetPoint(distance);
    return true;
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
    if (PrefManager::GetMoney() < button->Cost() && !button->IsADButton())
        return;
    FieldDigController* diggable =
        engine::Input::GetMouseButtonCancelled() ? nullptr : GetDiggable();
    if (diggable != nullptr)
        diggable->OnFieldDig(button);
    button->GetBackInSlot(diggable != nullptr);
    lastHitDigController.reset();
    alertedDiggingField = false;
    digMode = false;
    ActionManager::OnDiggingCompleted.Raise();
}

void PlayerController::DragReleaseStep() {
    FieldController* field = activeField.get();
    leaveRaised_ = false;
    mouseUp = true;
    // A touch the system took away (a call, a system gesture) places nothing: the piece goes home.
    bool cancelled = engine::Input::GetMouseButtonCancelled();
    engine::GameObject* hit = cancelled ? nullptr : GetHitObject();
    // The piece lands where it was shown: on the anchor chosen for this point (which keeps the
    // one it was snapped to), else it goes back from the cell it was aimed at.
    GridCell* preferred = nullptr;
    GridCell* anchor = hit != nullptr ? ChooseAnchor(field, hit, preferred) : nullptr;
    GridCell* cell = anchor != nullptr ? anchor : preferred;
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
    // However the piece was let go (placed, sent back, thrown in the bin), what waits for the
    // finger to be free (an offer, an interstitial, the new island's flight) goes on now.
    if (!leaveRaised_)
        SetSelectedField(nullptr);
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
