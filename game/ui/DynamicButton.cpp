/*
 * Slides the button between two x positions on finger down and finger up. With the remote switch
 * off nothing is subscribed; otherwise the touch events are joined at GameStart, after both
 * positions are worked out. Both slides go through MoveTo, which replaces the one under way.
 */
#include "game/ui/DynamicButton.h"

#include "engine/core/Transform.h"
#include "engine/input/TouchInput.h"
#include "engine/tween/Tweens.h"
#include "game/framework/GameManager.h"
#include "game/tuning/RemoteManager.h"

namespace tessel {

void DynamicButton::Start() {
    RemoteManager* remote = RemoteManager::Instance();
    if (!RemoteManager::TuningOf(remote).DynamicUIButton)
        return;
    subscriptions_ +=
        Velmora::GameManager::Instance()->GameStart.Subscribe<&DynamicButton::OnGameStart>(this);
}

void DynamicButton::OnGameStart() {
    // With x at 100 and moveAmount 50, Right gives a target of 150 and Left one of 50.
    defaultPositionX = transform()->localPosition().x;
    targetMovePositionX = buttonDirection == DynamicButtonDirection::Right
                              ? defaultPositionX + moveAmount
                              : defaultPositionX - moveAmount;
    engine::TouchInput* touch = touchInput.get();
    if (touch == nullptr)
        return;
    touch->onFingerDown.Add([this](const engine::Finger& f) { FingerDown(f); }, this);
    touch->onFingerUp.Add([this](const engine::Finger& f) { FingerUp(f); }, this);
}

void DynamicButton::FingerDown(const engine::Finger& /*finger*/) {
    MoveTo(targetMovePositionX, waitThreshold);
}

void DynamicButton::FingerUp(const engine::Finger& /*finger*/) {
    MoveTo(defaultPositionX, 0.0f);
}

void DynamicButton::MoveTo(float x, float delay) {
    // A finger lifted within waitThreshold removes the slide still waiting on its delay, so a
    // quick tap leaves the button where it is.
    engine::Tweens::KillTarget(transform());
    engine::Tweens::LocalMoveX(transform(), x, moveTime)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetUpdate(engine::TweenUpdate::Fixed);
}

}  // namespace tessel
