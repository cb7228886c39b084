#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/core/GameEnums.h"

namespace tessel {

// The sprites of one plant kind: alternatives for the growing plant and the harvested one.
struct PlantRenders {
    PoolType plantType = PoolType::Wheat;
    std::vector<engine::Ref<engine::Sprite>> plantSprites;
    engine::Ref<engine::Sprite> plantHarvastSprite;
    bool hasRandomRot = true;
    float randomRotValue = 4.0f;
};

}  // namespace tessel
