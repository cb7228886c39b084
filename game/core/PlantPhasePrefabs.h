#pragma once

#include <string>
#include <vector>

#include "game/core/GameEnums.h"

namespace tessel {

// The templates of one plant kind: its growth looks in growth order (seed, water, harvest) and
// its collectable. Templates are named templates of the world.
struct PlantPhasePrefabs {
    PoolType plantType = PoolType::Wheat;
    std::vector<std::string> phases;
    std::string collectablePrefab;
};

}  // namespace tessel
