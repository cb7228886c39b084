#pragma once

#include <string>

#include "game/core/GameEnums.h"

namespace tessel {

// One pool of collectables: the plant kind it serves, the template its objects are made from
// and how many objects it has made so far.
struct Pool {
    PoolType type = PoolType::Wheat;
    std::string prefab;
    int size = 0;
};

}  // namespace tessel
