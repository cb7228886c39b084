#pragma once

#include <vector>

#include "game/persistence/Island.h"

namespace tessel {

// The root of the saved game: one record per island.
struct GameData {
    std::vector<Island> islands;

    bool operator==(const GameData&) const = default;
};

}  // namespace tessel
