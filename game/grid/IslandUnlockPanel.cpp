/*
 * Plays the celebration of a new island in two halves, held back while something else has the
 * player's attention. The island event either starts it at once or subscribes to the event that
 * ends the obstacle. Celebrate then schedules the opening and the closing as two independent
 * delayed calls, and ActivatePanel raises SetActiveUIPanel with true at the start and false at the
 * end.
 */
#include "game/grid/IslandUnlockPanel.h"

#include "engine/core/GameObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionManager.h"

namespace tessel {

namespace {

constexpr float kOpenDelay = 0.5f;
constexpr float kCloseDelay = 3.5f;
constexpr float kGrowSeconds = 0.4f;
constexpr float kShrinkSeconds = 0.2f;
const HandlerKey kWaitKey{1};

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

}  // namespace

void IslandUnlockPanel::Start() {
    subscriptions_ +=
        ActionManager::OnNewIslandActivated.Subscribe<&IslandUnlockPanel::OnNewIslandActivated>(
            this);
}

void IslandUnlockPanel::OnNewIslandActivated(PlayGridController*) {
    // A newer island replaces a wait still pending, so the two do not both celebrate when the
    // obstacle goes.
    StopWaiting();
    if (ActionManager::HasActiveUIPanel.Ask()) {
        wait_ = ActionManager::OnUIPanelClosed.Subscribe(this, kWaitKey, [this] { Celebrate(); });
    } else if (ActionManager::HasAnySelectedField.Ask() != nullptr) {
        wait_ =
            ActionManager::OnSelectedItemLeaved.Subscribe(this, kWaitKey, [this] { Celebrate(); });
    } else {
        Celebrate();
    }
}

void IslandUnlockPanel::StopWaiting() {
    wait_.Reset();
}

void IslandUnlockPanel::Celebrate() {
    // Dropping the subscription makes the wait one-shot; otherwise each later closing or release
    // would celebrate again.
    StopWaiting();
    // Both delays count from now, so closing starts 3.5 - 0.5 = 3 seconds after opening.
    engine::DelayedCall::After(this, kOpenDelay, [this] { ActivatePanel(true); });
    engine::DelayedCall::After(this, kCloseDelay, [this] { ActivatePanel(false); });
}

void IslandUnlockPanel::ActivatePanel(bool activate) {
    engine::GameObject* panel = panelGO.get();
    if (activate) {
        ActionManager::SetActiveUIPanel.Raise(true);
        SetActive(panel, true);
        SetActive(panelBG.get(), true);
        if (panel == nullptr)
            return;
        engine::Transform* t = panel->transform();
        // Read before the scale is zeroed, as it is the size the card grows back to.
        engine::Vector3 scale = t->localScale();
        t->SetLocalScale(engine::Vector3::zero());
        engine::Tweens::Scale(t, scale, kGrowSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(engine::TweenUpdate::Fixed)
            .OnComplete([this, life = life()] {
                if (life->alive)
                    SetActive(confettiGO.get(), true);
            });
        return;
    }
    // Without a card there is no tween whose completion could finish the closing, so it happens at
    // once.
    if (panel == nullptr) {
        ActionManager::SetActiveUIPanel.Raise(false);
        SetActive(panelBG.get(), false);
        SetActive(confettiGO.get(), false);
        return;
    }
    engine::Transform* t = panel->transform();
    engine::Vector3 scale = t->localScale();
    engine::Tweens::Scale(t, engine::Vector3::zero(), kShrinkSeconds)
        .SetEase(engine::Ease::InSine)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .OnComplete([this, scale, life = life()] {
            if (!life->alive)
                return;
            ActionManager::SetActiveUIPanel.Raise(false);
            SetActive(panelBG.get(), false);
            SetActive(panelGO.get(), false);
            SetActive(confettiGO.get(), false);
            // The hidden card gets its size back because the next opening takes its target from
            // the current scale; left at zero, it would grow to zero.
            if (engine::GameObject* card = panelGO.get())
                card->transform()->SetLocalScale(scale);
        });
}

}  // namespace tessel
