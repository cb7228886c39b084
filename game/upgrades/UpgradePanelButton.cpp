/*
 * Toggles the upgrade panel and draws attention to itself with a warning icon when an upgrade is
 * affordable. Money changes, the end of the tutorial and the game start all run the same check in
 * OnMoneyChanged, which shows the icon through WarningIconControl. The icon then tilts, wobbles
 * and pulses until a press hides it. Its tweens and the pause between wobbles share one id,
 * WarningTweenId, so a single kill ends the whole animation.
 */
#include "game/upgrades/UpgradePanelButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/upgrades/IUpgradePanelSwitch.h"
#include "game/upgrades/UpgradeButton.h"

namespace tessel {

namespace {

constexpr float kTiltDegrees = 20.0f;
constexpr float kTiltSeconds = 0.5f;
constexpr float kWobbleSeconds = 0.2f;
constexpr int kWobbleLoops = 6;
constexpr float kWobblePause = 0.5f;
constexpr float kPulseScale = 1.05f;
constexpr float kPulseSeconds = 0.6f;

}  // namespace

void UpgradePanelButton::Start() {
    // Taken before the pulse starts changing the scale; the pulse is built on this value and
    // returns to it when killed.
    if (engine::Transform* icon = warningIconTR.get())
        defaultWarningScale = icon->localScale();
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] { UpgradePanelButtonPressed(); }, this);
    if (canvasManager == nullptr)
        canvasManager = engine::World::Current().FindObjectOfType<IUpgradePanelSwitch>(true);
    subscriptions_ +=
        ActionManager::MoneyChanged.Subscribe<&UpgradePanelButton::OnMoneyChanged>(this);
    // The warning waits for play (the title is shown over the farm until then).
    subscriptions_ +=
        ActionManager::OnTutorialComplete.Subscribe<&UpgradePanelButton::OnMoneyChanged>(this);
    gameManager_ = Velmora::GameManager::Instance();
    // Checking at the game start as well catches a balance that is already high enough, with no
    // money change to announce it.
    if (Velmora::GameManager* game = gameManager_.get())
        subscriptions_ += game->GameStart.Subscribe<&UpgradePanelButton::OnMoneyChanged>(this);
}

void UpgradePanelButton::OnMoneyChanged() {
    Velmora::GameManager* game = gameManager_.get();
    if (game == nullptr || !game->IsGameStarted)
        return;
    // One affordable upgrade is enough, so the search stops at the first. This check can show the
    // warning but does not take it away when the balance falls; hiding is left to the press.
    int money = PrefManager::GetMoney();
    for (const engine::Ref<UpgradeButton>& ref : upgradeButtons) {
        UpgradeButton* button = ref.get();
        if (button == nullptr)
            continue;
        // The buttons sit in the closed panel and have not priced themselves before it first
        // opens; the price of their next level is the one they will show.
        if (money >= button->NextPrice()) {
            WarningIconControl(true);
            return;
        }
    }
}

void UpgradePanelButton::UpgradePanelButtonPressed() {
    if (!canClick)
        return;
    Velmora::AudioManager::Play(AudioType::ButtonTap);
    // This has to come before the flag is flipped, because WarningIconControl does nothing while
    // the panel counts as open. On opening, the flag is still false here and the icon is hidden;
    // flipped first, the icon would stay on over the open panel.
    WarningIconControl(false);
    isUpgradePanelActive = !isUpgradePanelActive;
    for (const engine::Ref<engine::Text>& ref : upgradeButtonText) {
        if (engine::Text* label = ref.get())
            label->SetText(isUpgradePanelActive ? kOpenLabel : kClosedLabel);
    }
    if (engine::GameObject* back = backImage.get())
        back->SetActive(isUpgradePanelActive);
    if (canvasManager != nullptr)
        canvasManager->UpgradePanelButton();
    engine::Transform* self = transform();
    engine::Tweens::Kill(GetInstanceID(), true);
    engine::Tweens::Scale(self, 0.9f, 0.07f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(engine::TweenUpdate::Unscaled)
        .SetId(GetInstanceID());
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) {
        analytics->ButtonEvent(EventMessageType::upgrade_panel_button, false,
                               EventMessageType::upgrade_panel_button);
    }
}

bool UpgradePanelButton::IsWarningShown() const {
    engine::Transform* icon = warningIconTR.get();
    return icon != nullptr && icon->gameObject()->activeSelf();
}

void UpgradePanelButton::WarningIconControl(bool show) {
    engine::Transform* icon = warningIconTR.get();
    // Asking for the state already shown does nothing. Money can change many times while the icon
    // is up, and each change would otherwise start another set of tweens on it.
    if (icon == nullptr || IsWarningShown() == show || isUpgradePanelActive)
        return;
    if (!show) {
        // The kill also stops a wobble waiting in its pause, and the pulse's kill callback puts
        // the scale back.
        engine::Tweens::Kill(WarningTweenId());
        icon->gameObject()->SetActive(false);
        return;
    }
    icon->gameObject()->SetActive(true);
    // The previous animation may have been stopped at any angle, so the tilt starts from upright
    // again.
    icon->SetLocalEulerAngles(engine::Vector3::zero());
    engine::Tweens::LocalRotate(icon, {0.0f, 0.0f, kTiltDegrees}, kTiltSeconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .SetId(WarningTweenId())
        .OnComplete([self = engine::Ref<UpgradePanelButton>(this)] {
            if (UpgradePanelButton* button = self.get())
                button->Wobble();
        });
    // Loops without end between the authored scale and 1.05 times it, 0.6 seconds each way, next
    // to the rotation. It has no completion, so the scale is restored on kill.
    engine::Tweens::Scale(icon, defaultWarningScale * kPulseScale, kPulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .SetId(WarningTweenId())
        // Kill callbacks also run when the scene goes away: touch only what is still alive.
        .OnKill([icon = engine::Ref<engine::Transform>(icon), scale = defaultWarningScale] {
            if (engine::Transform* target = icon.get())
                target->SetLocalScale(scale);
        });
}

void UpgradePanelButton::Wobble() {
    engine::Transform* icon = warningIconTR.get();
    if (icon == nullptr)
        return;
    // Swings from the current tilt of +20 degrees to -20 and back, six passes of 0.2 seconds, 1.2
    // in all. The even number of passes ends at +20 again, where the next wobble has to start;
    // after an odd number it would start at -20 and have nowhere to swing.
    engine::Tweens::LocalRotate(icon, {0.0f, 0.0f, -kTiltDegrees}, kWobbleSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(kWobbleLoops, engine::LoopType::Yoyo)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .SetId(WarningTweenId())
        .OnComplete([self = engine::Ref<UpgradePanelButton>(this)] {
            UpgradePanelButton* button = self.get();
            if (button == nullptr)
                return;
            // The pause leads back into Wobble, so the cycle repeats about every 1.7 seconds.
            // Giving the delayed call the shared id is what lets hiding the icon break the chain.
            engine::Tweens::DelayedCall(button, kWobblePause, [button] { button->Wobble(); })
                .SetUpdate(engine::TweenUpdate::Fixed)
                .SetId(button->WarningTweenId());
        });
}

int UpgradePanelButton::WarningTweenId() const {
    // The icon's id keeps the warning apart from the press animation, which uses this component's
    // id: a press kills its own tween without touching the warning's.
    engine::Transform* icon = warningIconTR.get();
    return icon != nullptr ? icon->GetInstanceID() : GetInstanceID();
}

}  // namespace tessel
