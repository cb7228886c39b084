/*
 * Writes the balance to the counter text and animates one reusable label for spending. Awake finds
 * the text, shows the balance and subscribes to two events: one redraws the counter through
 * ShowMoney, the other starts the label through ShowSpent. The label's rest position is remembered
 * so that each run starts from the same place.
 */
#include "game/farming/MoneyUIController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionManager.h"
#include "game/persistence/PrefManager.h"

namespace tessel {

void MoneyUIController::Awake() {
    if (moneyText.get() == nullptr)
        moneyText = GetComponentInChildren<engine::Text>(true);
    // The first text is set by hand, since the event only brings later changes.
    ShowMoney();
    subscriptions_ += ActionManager::MoneyChanged.Subscribe<&MoneyUIController::ShowMoney>(this);
    subscriptions_ += ActionManager::MoneySpent.Subscribe<&MoneyUIController::ShowSpent>(this);
    if (engine::Text* spent = spentText.get())
        spent->gameObject()->SetActive(false);
}

void MoneyUIController::ShowSpent(int amount) {
    engine::Text* spent = spentText.get();
    if (spent == nullptr || amount <= 0)
        return;
    engine::Transform* label = spent->transform();
    // The rest position is read once, before the first tween moves the label. Reading it on each
    // purchase would pick up a position partway down and let the label drift.
    if (!restTaken_) {
        spentRest_ = label->localPosition();
        restTaken_ = true;
    }
    // A new purchase starts the label again from the counter.
    engine::Tweens::KillTarget(spent);
    engine::Tweens::KillTarget(label);
    spent->SetText("-" + std::to_string(amount) + "$");
    label->SetLocalPosition(spentRest_);
    engine::Color colour = spent->color();
    // The previous fade may have left the label partly or fully transparent.
    colour.a = 1.0f;
    spent->SetColor(colour);
    spent->gameObject()->SetActive(true);
    // The label sinks: from a rest y of 0 it reaches -110 in one second.
    engine::Tweens::LocalMoveY(label, spentRest_.y - kSpentRise, kSpentSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(engine::TweenUpdate::Unscaled);
    engine::Ref<engine::Text> kept = spent;
    // The fade waits 0.4 s and lasts 0.6 s, so it ends together with the move, and only then is
    // the label hidden.
    engine::Tweens::Fade(spent, 0.0f, kSpentSeconds * 0.6f)
        .SetDelay(kSpentSeconds * 0.4f)
        .SetEase(engine::Ease::InSine)
        .SetUpdate(engine::TweenUpdate::Unscaled)
        .OnComplete([kept] {
            if (engine::Text* text = kept.get())
                text->gameObject()->SetActive(false);
        });
}

void MoneyUIController::ShowMoney() {
    if (engine::Text* text = moneyText.get())
        text->SetText("$" + std::to_string(PrefManager::GetMoney()));
}

}  // namespace tessel
