#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"

namespace engine {

// Reports every finger (or mouse press) going down and lifting while it is enabled, for the
// components of its object and those that listen to it.
class TouchInput : public Behaviour {
public:
    Multicast<const Finger&> onFingerDown;
    Multicast<const Finger&> onFingerUp;

    void OnEnable() override;
    void OnDisable() override;

private:
    int downId_ = 0;
    int upId_ = 0;
};

}  // namespace engine
