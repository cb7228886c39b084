#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace Velmora {

// How the steered mover goes: its forward speed, how strongly a drag steers it, and the x range
// it stays within.
class PlayerMovementSettings : public engine::Object {
public:
    float forwardSpeed = 5.0f;
    float sensitivity = 1.0f;
    engine::Vector2 horizontalBounds{-3.0f, 3.0f};  // min x, max x
};

}  // namespace Velmora
