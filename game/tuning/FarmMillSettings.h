#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace tessel {

// Settings asset: the lap time of the mill arm and how its upgrades change it. The values
// here are the authored ones; a scene may load an asset with others.
class FarmMillSettings : public engine::Object {
public:
    // Seconds per lap at speed level 0 and length level 0.
    float initialRotationLapTime = 8.0f;
    // Lowest (x) and highest (y) lap time allowed, in seconds.
    engine::Vector2 rotationLapTimeLimits{2.0f, 14.0f};
    int maxLengthlevel = 5;
    // Scene units the arm tip moves outward per length level.
    float lengthUpgradeAmount = 0.6f;
    // Seconds a length level adds to the lap time.
    float lentghSpeedFactor = 0.5f;
    int maxSpeedlevel = 10;
    // Seconds a speed level takes off the lap time.
    float speedUpgradeAmount = 0.5f;
};

}  // namespace tessel
