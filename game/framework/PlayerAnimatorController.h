#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Velmora {

enum class AnimationType { Idle = 0, Running = 1 };

// Holds its animator in the idle state until play begins, then switches it to running, through
// the animator's integer parameter "AnimMode".
class PlayerAnimatorController : public engine::Behaviour {
public:
    static constexpr const char* ANIM_MODE = "AnimMode";

    void Start() override;
    // Writes the parameter only when `type` differs from the last one set.
    void SetAnimation(AnimationType type);
    AnimationType animationType() const { return animationType_; }

    engine::Ref<engine::Animator> animator;

private:
    void OnGameStart() { SetAnimation(AnimationType::Running); }

    AnimationType animationType_ = AnimationType::Idle;
    bool hasSet_ = false;
    engine::Subscriptions subscriptions_;
};

}  // namespace Velmora
