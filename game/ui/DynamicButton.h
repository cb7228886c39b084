#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"

namespace engine {
class TouchInput;
struct Finger;
}  // namespace engine

namespace tessel {

enum class DynamicButtonDirection { Left = 0, Right = 1 };

// Slides a button aside while the player's finger is down (so it does not sit under a dragged
// piece) and back when the finger lifts. Off when the remote switch "dynamic_ui_button" is off.
class DynamicButton : public engine::Behaviour {
public:
    engine::Ref<engine::TouchInput> touchInput;
    DynamicButtonDirection buttonDirection = DynamicButtonDirection::Left;
    float moveAmount = 0.0f;
    float moveTime = 0.4f;
    // A touch shorter than this does not move the button.
    float waitThreshold = 0.1f;
    float defaultPositionX = 0.0f;
    float targetMovePositionX = 0.0f;

    void Start() override;

private:
    void OnGameStart();
    void FingerDown(const engine::Finger& finger);
    void FingerUp(const engine::Finger& finger);
    void MoveTo(float x, float delay);
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
