/*
 * Sets the idle animation at start and waits for the game's start event to switch to running.
 */
#include "game/framework/PlayerAnimatorController.h"

#include "engine/core/Animator.h"
#include "game/framework/GameManager.h"

namespace Velmora {

void PlayerAnimatorController::Start() {
    SetAnimation(AnimationType::Idle);
    subscriptions_ +=
        GameManager::Instance()->GameStart.Subscribe<&PlayerAnimatorController::OnGameStart>(this);
}

void PlayerAnimatorController::SetAnimation(AnimationType type) {
    // The stored type begins as Idle, so without hasSet_ the first Idle would pass for a repeat
    // and never reach the animator.
    if (hasSet_ && type == animationType_)
        return;
    hasSet_ = true;
    animationType_ = type;
    if (engine::Animator* live = animator.get())
        live->SetInteger(ANIM_MODE, static_cast<int>(type));
}

}  // namespace Velmora
