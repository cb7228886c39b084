#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace tessel {

// Turns two child nodes towards the main camera once, when it stands far enough in front of it:
// the top one keeping its pitch and yaw, the bottom one only its yaw.
class CameraLookAt : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> top;
    engine::Ref<engine::Transform> bottom;

    void Start() override;

private:
    engine::Quaternion topRotation_;
    engine::Quaternion bottomRotation_;
};

}  // namespace tessel
