#pragma once

#include "content/PlantSculptor.h"
#include "game/core/GameEnums.h"

namespace content {

// The crop of a plant kind, standing on the origin of the sculptor's frame, about 0.3 units
// tall. `ripe` false gives the young, still green crop.
void SculptCrop(PlantSculptor& p, tessel::PoolType plant, bool ripe);

}  // namespace content
