#pragma once

#include <vector>

#include "game/core/GameEnums.h"

namespace tessel {

class PlantScriptable;

// The plant kinds one area of an island brings, first one first.
struct FieldPlantData {
    AreaType fieldAreaType = AreaType::None;
    std::vector<PlantScriptable*> fieldPlants;
};

}  // namespace tessel
