/*
 * Controls the button that hands out the pickaxe, paid for with money or offered for an ad. A
 * press checks that the button is active and that the ad or the money is there, then TakePickaxe
 * shows the tool and raises the digging event. GetBackInSlot later brings the tool home, with a
 * swing first if it hit something. Field events of the active island switch the button on and off,
 * and OnMoneyChanged chooses between the price and the ad badge.
 */
#include "game/fields/DigButtonController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/framework/AudioManager.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/PrefManager.h"
#include "game/scene/ObjectManager.h"
#include "game/services/AdvertisementController.h"
#include "game/tuning/Prices.h"
#include "game/tuning/RemoteManager.h"

namespace tessel {

namespace {

// Press and release assign their handlers under the same key, so both concern the same entry.
const HandlerKey kOverButtonKey{1};
constexpr float kSwingDegrees = -40.0f;
constexpr float kSwingSeconds = 0.1f;

}  // namespace

void DigButtonController::Awake() {
    subscriptions_ +=
        ActionManager::OnActiveIslandChanged.Subscribe<&DigButtonController::OnActiveIslandChanged>(
            this);
    if (Instance.get() == nullptr)
        Instance = this;
}

void DigButtonController::OnEnable() {
    RemoteManager* remote = RemoteManager::Instance();
    // With the button switched off by tuning, the special field stand moves to this place and the
    // button hides itself.
    if (RemoteManager::TuningOf(remote).PickaxeButtonStatus)
        return;
    if (engine::GameObject* stand = specialFieldButton.get())
        stand->transform()->SetPosition(transform()->position());
    gameObject()->SetActive(false);
}

void DigButtonController::Start() {
    contactCollider = GetComponent<engine::Collider>();
    if (engine::GameObject* tool = pickaxe.get()) {
        // This pose is the one GetBackOnSlot restores, so it has to be read before the pickaxe is
        // first taken out.
        initialLocalPos = tool->transform()->localPosition();
        initialRotation = tool->transform()->localRotation();
    }
    ObjectManager* objects = ObjectManager::Instance();
    Prices defaults;
    cost = objects != nullptr && objects->Prices != nullptr ? objects->Prices->digCost
                                                            : defaults.digCost;
    RemoteManager* remote = RemoteManager::Instance();
    // Without the ad version the button looks the same at any balance, so it needs no money
    // events; the call below draws it once.
    if (RemoteManager::TuningOf(remote).DigButtonRWVersion)
        subscriptions_ +=
            ActionManager::MoneyChanged.Subscribe<&DigButtonController::OnMoneyChanged>(this);
    OnMoneyChanged();
}

void DigButtonController::OnMouseDown() {
    // The button registers itself before the active check, so it counts as the object under the
    // pointer even when the press has no effect.
    ActionManager::IsMouseOverCollectable.Assign(this, kOverButtonKey,
                                                 [this]() -> ClickableObject* { return this; });
    if (!active)
        return;
    if (isADButton) {
        bool available = false;
        // The answer is read straight after this call, so it counts only if the callback runs
        // during the call; otherwise the ad is treated as unavailable.
        AdvertisementController::HasRewardedAD([&available](bool has) { available = has; });
        if (!available) {
            ActionManager::ShowToastMessage.Raise(
                std::string(AdvertisementController::kAdNotReady));
            return;
        }
    } else if (PrefManager::GetMoney() < cost) {
        ActionManager::ShowToastMessage.Raise(kNotEnoughMoney);
        return;
    }
    TakePickaxe();
}

void DigButtonController::OnMouseUp() {
    // The entry is cleared only if it still names this button, so a release here does not wipe out
    // another object that registered since.
    if (ActionManager::IsMouseOverCollectable.Ask() == this) {
        ActionManager::IsMouseOverCollectable.Assign(this, kOverButtonKey,
                                                     []() -> ClickableObject* { return nullptr; });
    }
}

void DigButtonController::TakePickaxe() {
    // The tool is shown before the event is raised, so listeners already find it active.
    if (engine::GameObject* tool = pickaxe.get())
        tool->SetActive(true);
    Velmora::AudioManager::Play(AudioType::ButtonTap);
    ActionManager::OnDiggingSelected.Raise();
}

void DigButtonController::ActivateButton(bool flag) {
    if (engine::Collider* collider = contactCollider.get())
        collider->SetEnabled(flag);
}

bool DigButtonController::CanPurchase() const {
    return PrefManager::GetMoney() >= cost;
}

void DigButtonController::GetBackInSlot(bool hit) {
    engine::GameObject* tool = pickaxe.get();
    if (tool == nullptr)
        return;
    // The stored pose is local to the button, so the tool must be its child again before
    // GetBackOnSlot applies it.
    tool->transform()->SetParent(transform());
    engine::Transform* head =
        tool->transform()->childCount() > 0 ? tool->transform()->GetChild(0) : nullptr;
    if (!hit || head == nullptr) {
        GetBackOnSlot();
        return;
    }
    engine::Tweens::Kill(SwingTweenId());
    // The first child turns by -40 degrees and back, 0.1 s each way, and the tool is put away
    // after 0.2 s. The return loop matters because GetBackOnSlot resets the tool itself but not
    // this child.
    engine::Tweens::LocalRotate(head, {0.0f, 0.0f, kSwingDegrees}, kSwingSeconds,
                                engine::RotateMode::LocalAxisAdd)
        .SetRelative()
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetId(SwingTweenId())
        .OnComplete([this] { GetBackOnSlot(); });
}

void DigButtonController::GetBackOnSlot() {
    engine::GameObject* tool = pickaxe.get();
    if (tool == nullptr)
        return;
    tool->SetActive(false);
    tool->transform()->SetLocalPosition(initialLocalPos);
    tool->transform()->SetLocalRotation(initialRotation);
    tool->transform()->SetLocalScale(engine::Vector3::one());
}

void DigButtonController::OnMoneyChanged() {
    RemoteManager* remote = RemoteManager::Instance();
    // With a cost of 100 and the ad version on, a balance of 60 shows the badge and an empty
    // price, while 100 shows "100$" and no badge.
    isADButton =
        PrefManager::GetMoney() < cost && RemoteManager::TuningOf(remote).DigButtonRWVersion;
    if (engine::GameObject* badge = adButtonsGO.get())
        badge->SetActive(isADButton);
    if (engine::Text* text = costText.get())
        text->SetText(isADButton ? std::string() : std::to_string(cost) + "$");
}

void DigButtonController::OnActiveIslandChanged(PlayGridController* grid) {
    // Events of the previous island are dropped first, so that dragging a field there no longer
    // affects this button. They have their own list because subscriptions_ must outlast a change
    // of island.
    gridEvents_.Clear();
    activeGridController = grid;
    if (grid != nullptr) {
        gridEvents_ +=
            grid->FieldStartedDragging.Subscribe<&DigButtonController::OnFieldStartedDragging>(
                this);
        gridEvents_ += grid->FieldPlaced.Subscribe<&DigButtonController::OnFieldPlaced>(this);
        gridEvents_ += grid->FieldTrashed.Subscribe<&DigButtonController::OnFieldGone>(this);
        gridEvents_ += grid->FieldGotBackShop.Subscribe<&DigButtonController::OnFieldGone>(this);
    }
    OnMoneyChanged();
}

void DigButtonController::OnFieldPlaced(FieldController*) {
    active = true;
}

void DigButtonController::OnFieldGone() {
    active = true;
}

void DigButtonController::OnFieldStartedDragging() {
    // Presses do nothing while a field is being dragged; placing it, trashing it or returning it
    // to the shop makes the button work again.
    active = false;
}

int DigButtonController::SwingTweenId() const {
    // Using the instance's own ID keeps one button from stopping the swing of another.
    return GetInstanceID();
}

}  // namespace tessel
