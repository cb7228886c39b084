/*
 * Runs one shop slot: it lets the player drag its piece, turn it with a tap or discard it, and
 * keeps the slot's entry in the active island's record in step. A piece enters through
 * GenerateField, from the shop or from RestoreFrom, and MakeField builds it in the display. While
 * it turns, the piece moves from holdingField to turning_, and FinishTurn replaces it with its
 * successor. ChangeData writes the record from holdingField, so it has to run after that field is
 * set or cleared. The discard button is worked out again every frame from the same state.
 */
#include "game/shop/FieldButtonController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionManager.h"
#include "game/fields/FieldController.h"
#include "game/fields/FieldTri.h"
#include "game/framework/AudioManager.h"
#include "game/framework/GameObjectExt.h"
#include "game/framework/OrrinEnum.h"
#include "game/framework/ParticleManager.h"
#include "game/framework/PrefabManager.h"
#include "game/framework/VelmoraManagers.h"
#include "game/grid/IslandSettings.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/Island.h"
#include "game/persistence/PrefManager.h"
#include "game/tuning/PlantScriptable.h"
#include "game/tuning/RemoteManager.h"

namespace tessel {

namespace {

// The result points into the record's list and is valid only until that list changes; null means
// the slot has no saved piece.
const FieldSlotData* FindSlotRecord(const Island& record, int slotIndex) {
    for (const FieldSlotData& slot : record.fieldSlots) {
        if (slot.slotIndex == slotIndex)
            return &slot;
    }
    return nullptr;
}

// The middle of a piece's triangles in its own space, so that the slot can centre it.
engine::Vector3 TrianglesCentre(const engine::GameObject* piece) {
    std::vector<FieldTri*> tris = piece->GetComponentsInChildren<FieldTri>(true);
    if (tris.empty())
        return engine::Vector3::zero();
    engine::Vector3 sum = engine::Vector3::zero();
    for (const FieldTri* tri : tris)
        sum = sum + tri->transform()->localPosition();
    return sum / static_cast<float>(tris.size());
}

}  // namespace

FieldController* FieldButtonController::ShownField() const {
    FieldController* held = holdingField.get();
    return held != nullptr ? held : turning_.get();
}

void FieldButtonController::Start() {
    managers = Velmora::VelmoraManagers::Instance();
    if (particleManager == nullptr && managers != nullptr)
        particleManager = managers->ParticleManager();
    Island* record = ActionManager::ActiveIslandData.Ask();
    lastIsland = ActionManager::ActivePlayGridController.Ask();
    // During the lessons the shop hands out their pieces; once it has, a restart finds them in
    // the slots' records like any other piece.
    bool lessonsHandedOut =
        !PrefManager::IsTutorialActive() || PrefManager::TutorialPiecesGiven() > 0;
    if (lessonsHandedOut && record != nullptr)
        RestoreFrom(record);

    RemoteManager* remote = RemoteManager::Instance();
    int version = RemoteManager::TuningOf(remote).ShopSlotButtonVersion;
    // Version 1 gives position 0 and version 2 gives 1; values outside are pulled in, so 0 gives 0
    // and 7 gives 1.
    int position = std::clamp(version, 1, 2) - 1;
    // All versions are hidden first; RefreshDiscard later shows just the chosen one, so
    // innerButtonsGO must be set before ActivateDiscard is called below.
    for (std::size_t i = 0; i < innerButtonVersions.size(); ++i) {
        if (innerButtonVersions[i] != nullptr)
            innerButtonVersions[i]->SetActive(false);
    }
    if (position < static_cast<int>(innerButtonVersions.size()))
        innerButtonsGO = innerButtonVersions[static_cast<std::size_t>(position)];
    if (PrefManager::IsTutorialActive()) {
        ActivateDiscard(false);
        subscriptions_ +=
            ActionManager::OnTutorialComplete.Subscribe<&FieldButtonController::OnTutorialComplete>(
                this);
    } else {
        ActivateDiscard(true);
    }

    subscriptions_ += ActionManager::OnActiveIslandChanged
                          .Subscribe<&FieldButtonController::OnActiveIslandChanged>(this);
    subscriptions_ +=
        OnDiscardHoldingField.Subscribe<&FieldButtonController::DiscardHoldingField>(this);
    subscriptions_ +=
        ActionManager::OnOfferRWActivated.Subscribe<&FieldButtonController::OnOfferRWActivated>(
            this);
}

FieldController* FieldButtonController::GenerateField(PoolType plant, FieldShape shape) {
    if (!IsEmpty())
        return nullptr;
    if (shape == FieldShape::None)
        shape = Velmora::OrrinEnum::GetRandomFieldShape();
    FieldController* field = MakeField(plant, shape, false);
    if (field == nullptr)
        return nullptr;
    ChangeData();
    return field;
}

// Builds a piece without checking for an occupied slot and without saving; GenerateField and
// FinishTurn each add what they need. FinishTurn calls it while the old piece still sits in the
// display. Null means that no piece was made and holdingField is unchanged.
FieldController* FieldButtonController::MakeField(PoolType plant, FieldShape shape, bool turned) {
    // The shop may fill the slot before the slot's own start.
    if (managers == nullptr)
        managers = Velmora::VelmoraManagers::Instance();
    Velmora::PrefabManager* prefabs = managers != nullptr ? managers->PrefabManager() : nullptr;
    engine::GameObject* display = fieldDisplay.get();
    if (prefabs == nullptr || display == nullptr)
        return nullptr;
    engine::GameObject* created = turned ? prefabs->GetRotatedField(shape, display->transform())
                                         : prefabs->GetField(shape, display->transform());
    if (created == nullptr)
        return nullptr;
    auto* field = created->GetComponent<FieldController>();
    if (field == nullptr) {
        Destroy(created);
        return nullptr;
    }
    // The piece waits centred in the slot, drawn by the shop camera. Every piece is shown at
    // the same scale, the one at which the widest shapes fill the slot: a single triangle
    // looks like the small piece it is.
    engine::Vector3 centre = TrianglesCentre(created);
    created->transform()->SetLocalPosition(centre * -1.0f);
    // The arrival tween may hold the display at a reduced scale. It is stopped before the scale is
    // touched, and the base scale is recorded only once, at the first piece, with x == 0 standing
    // for not yet recorded.
    engine::Tweens::Kill(ArrivalTweenId());
    if (baseDisplayScale_.x == 0.0f)
        baseDisplayScale_ = display->transform()->localScale();
    display->transform()->SetLocalScale(baseDisplayScale_);
    if (engine::MeshRenderer* mesh = field->FieldMeshRenderer())
        Velmora::GameObjectExt::SetLayer(mesh->gameObject(), "SecondCameraRender", false);
    holdingField = field;
    if (lastIsland.get() == nullptr)
        lastIsland = ActionManager::ActivePlayGridController.Ask();
    ShowPlantIcon(plant);
    field->Init(this, plant, ActionManager::ActivePlayGridController.Ask(), {0.0f, 0.0f}, {});
    return field;
}

void FieldButtonController::ShowPlantIcon(PoolType plant) {
    engine::SpriteRenderer* icon = holdingPlant.get();
    PlayGridController* island = lastIsland.get();
    if (icon == nullptr)
        return;
    IslandSettings* settings = island != nullptr ? island->GetIslandSettings() : nullptr;
    PlantScriptable* data = settings != nullptr ? settings->GetFieldPlantData(plant) : nullptr;
    icon->SetSprite(data != nullptr ? data->plantIcon.get() : nullptr);
    icon->gameObject()->SetActive(true);
}

void FieldButtonController::HidePlantIcon() {
    if (engine::SpriteRenderer* icon = holdingPlant.get())
        icon->gameObject()->SetActive(false);
}

std::string FieldButtonController::ArrivalTweenId() const {
    return "SlotArrival" + std::to_string(GetInstanceID());
}

// Call it after the piece is made: MakeField has set the base scale, which is read here as the end
// of the tween. A base of 1 drops to 0.6 and grows back to 1 in 0.25 s.
void FieldButtonController::PlayArrival() {
    engine::GameObject* display = fieldDisplay.get();
    if (display == nullptr)
        return;
    std::string id = ArrivalTweenId();
    engine::Vector3 scale = display->transform()->localScale();
    display->transform()->SetLocalScale(scale * 0.6f);
    engine::Tweens::Scale(display->transform(), scale, 0.25f)
        .SetEase(engine::Ease::OutBack)
        .SetId(id);
    Velmora::AudioManager::Play(AudioType::Purchase);
}

// Lets go of the piece without destroying it, and saves the slot as empty. A call for a piece that
// is no longer the held one changes nothing.
void FieldButtonController::FreeHoldinField(FieldController* field) {
    if (field == nullptr || field != holdingField.get())
        return;
    holdingField = nullptr;
    HidePlantIcon();
    dragged = false;
    ChangeData();
}

// Clears the slot and destroys its pieces, but does not call ChangeData: on an island change the
// record of the island being left must keep what the slot held.
void FieldButtonController::FreeHoldinField() {
    if (FieldController* old = turning_.get()) {
        // Stops the turn so that its completion cannot call FinishTurn on a slot that has been
        // cleared; the half-turned display is then set straight by hand.
        engine::Tweens::KillTarget(fieldDisplay.get() != nullptr ? fieldDisplay->transform()
                                                                 : nullptr);
        Destroy(old->gameObject());
        turning_ = nullptr;
        if (fieldDisplay.get() != nullptr)
            fieldDisplay->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
    if (FieldController* field = holdingField.get())
        Destroy(field->gameObject());
    holdingField = nullptr;
    HidePlantIcon();
    dragged = false;
}

// The piece stayed in holdingField during the drag, so clearing the flag is enough; the next
// LateUpdate brings the discard button back if it is allowed.
void FieldButtonController::TakeFieldBack() {
    dragged = false;
}

// Removes this slot's entry and, if a piece is held, appends a new one. The order of the list
// therefore changes: slots 0, 1, 2 become 0, 2, 1 after slot 1 saves, so entries must be found by
// slotIndex. A piece in turning_ is not written.
void FieldButtonController::ChangeData() {
    Island* record = ActionManager::ActiveIslandData.Ask();
    if (record == nullptr)
        return;
    auto& slots = record->fieldSlots;
    auto found = std::find_if(slots.begin(), slots.end(), [this](const FieldSlotData& slot) {
        return slot.slotIndex == index;
    });
    if (found != slots.end())
        slots.erase(found);
    if (FieldController* field = holdingField.get()) {
        FieldSlotData slot;
        slot.slotIndex = index;
        slot.holdingShape = field->Shape();
        slot.holdingPlant = field->PlantType();
        slots.push_back(slot);
    }
    ActionManager::OnDataUpdated.Raise();
}

engine::Collider* FieldButtonController::OwnCollider() const {
    return gameObject()->GetComponent<engine::Collider>();
}

void FieldButtonController::ActivateCollider(bool active) {
    if (engine::Collider* collider = OwnCollider())
        collider->SetEnabled(active);
}

void FieldButtonController::ActivateDiscard(bool active) {
    discardAllowed_ = active;
    RefreshDiscard();
}

void FieldButtonController::RefreshDiscard() {
    engine::GameObject* buttons = innerButtonsGO.get();
    if (buttons == nullptr)
        return;
    // The red cross stands only under a piece that is in the slot.
    bool show = discardAllowed_ && !IsEmpty() && !dragged;
    if (buttons->activeSelf() != show)
        buttons->SetActive(show);
}

// Holding and dragging change in several methods that do not refresh the button themselves, so it
// is checked each frame; RefreshDiscard touches the object only on a change.
void FieldButtonController::LateUpdate() {
    RefreshDiscard();
}

void FieldButtonController::OnMouseDown() {
    ActionManager::IsMouseOverCollectable.Assign(this, HandlerKey{1},
                                                 [this]() -> ClickableObject* { return this; });
    clickedPos = engine::Input::mousePosition();
    lastPos = clickedPos;
    diff = engine::Vector3::zero();
    clicked = true;
    FieldController* field = holdingField.get();
    if (field == nullptr)
        return;
    // A piece still arriving or flying back is put home at once.
    engine::Tweens::Kill(field->GetInstanceID(), true);
    ActionManager::PressedOnFieldButton.Raise();
}

// With a threshold of 10, an offset of (3, 4) has length 5 and stays a tap, while (9, 12) has
// length 15 and starts a drag. clicked is cleared at that moment, so the selection and the event
// happen once per press.
void FieldButtonController::OnMouseDrag() {
    FieldController* field = holdingField.get();
    if (field == nullptr || !clicked || !canDrag)
        return;
    lastPos = engine::Input::mousePosition();
    diff = lastPos - clickedPos;
    if (diff.magnitude() > dragTreshold) {
        clicked = false;
        dragged = true;
        field->SetSelected();
        if (PlayGridController* island = lastIsland.get())
            island->FieldStartedDragging.Raise();
    }
}

void FieldButtonController::OnMouseUp() {
    if (ActionManager::IsMouseOverCollectable.Ask() == this)
        ActionManager::IsMouseOverCollectable.Assign(this, HandlerKey{1},
                                                     []() -> ClickableObject* { return nullptr; });
    // A drag has cleared clicked, so its release does not turn the piece. dragged stays set until
    // TakeFieldBack or FreeHoldinField clears it.
    if (!clicked || holdingField.get() == nullptr) {
        clicked = false;
        return;
    }
    // With canDrag off, diff stays zero, so the release still counts as a tap.
    if (!dragged && diff.magnitude() < dragTreshold) {
        TurnField();
        ActionManager::PressedUpFieldButton.Raise();
    }
    clicked = false;
}

void FieldButtonController::TurnField() {
    FieldController* old = holdingField.get();
    engine::GameObject* display = fieldDisplay.get();
    if (old == nullptr || display == nullptr)
        return;
    // With holdingField empty, a press, drag or discard during the turn finds no piece to act on.
    // The record keeps the old shape until FinishTurn saves.
    turning_ = old;
    holdingField = nullptr;
    Velmora::AudioManager::Play(AudioType::ButtonTap);
    engine::Ref<FieldController> oldRef = old;
    engine::Tweens::LocalRotate(display->transform(), {0.0f, kTurnDegrees, 0.0f}, kTurnSeconds)
        .OnComplete([this, oldRef] { FinishTurn(oldRef.get()); });
}

void FieldButtonController::FinishTurn(FieldController* old) {
    turning_ = nullptr;
    // The successor is built already turned, so the display goes back to zero rotation; otherwise
    // the turn would show twice.
    if (fieldDisplay.get() != nullptr)
        fieldDisplay->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (old == nullptr)
        return;
    // The old piece must still exist here: its plant and shape choose the successor, and it goes
    // back into the slot if none can be made.
    if (MakeField(old->PlantType(), old->Shape(), true) != nullptr)
        ChangeData();
    else
        holdingField = old;  // a shape without a successor stays as it is
    if (holdingField.get() != old)
        Destroy(old->gameObject());
}

void FieldButtonController::DiscardHoldingField() {
    FieldController* field = holdingField.get();
    if (field == nullptr)
        return;
    if (particleManager != nullptr) {
        engine::GameObject* smoke = particleManager->GetParticle(
            ParticleType::SmokeParticleShop, transform()->position(), {0.2f, 0.2f, 0.2f},
            engine::Vector3::zero(), nullptr, -1.0f);
        if (smoke != nullptr) {
            Velmora::GameObjectExt::SetLayer(smoke, "SecondCameraRender", true);
            engine::Ref<engine::GameObject> smokeRef = smoke;
            Velmora::ParticleManager* particles = particleManager;
            engine::Tweens::DelayedCall(nullptr, kSmokeSeconds, [smokeRef, particles] {
                if (engine::GameObject* puff = smokeRef.get())
                    particles->GiveBack(puff);
            });
        }
    }
    Velmora::AudioManager::Play(AudioType::PieceSentBack);
    Destroy(field->gameObject());
    // This overload also hides the icon and saves the empty slot, so the discarded piece does not
    // come back on a restart.
    FreeHoldinField(field);
}

void FieldButtonController::OnOfferRWActivated(OfferType offer) {
    if (offer == OfferType::DiscardOffer)
        OnDiscardHoldingField.Raise();
}

void FieldButtonController::OnTutorialComplete() {
    ActivateDiscard(true);
}

void FieldButtonController::OnActiveIslandChanged(PlayGridController* grid) {
    if (PrefManager::IsTutorialActive())
        return;
    // The order matters: GenerateField refuses an occupied slot, and the plant icon is looked up
    // through lastIsland, so both are settled before the restore.
    FreeHoldinField();
    lastIsland = grid;
    if (grid == nullptr)
        return;
    Island* record = ActionManager::GetIslandData.Ask(grid->GetIslandType());
    if (record == nullptr)
        return;
    RestoreFrom(record);
}

// Without a saved entry the slot stays empty.
void FieldButtonController::RestoreFrom(Island* record) {
    const FieldSlotData* slot = FindSlotRecord(*record, index);
    if (slot == nullptr)
        return;
    // Copy first: making the piece rewrites the record list.
    FieldSlotData saved = *slot;
    GenerateField(saved.holdingPlant, saved.holdingShape);
}

}  // namespace tessel
