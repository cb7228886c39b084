#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/core/GameEnums.h"

namespace tessel {

// The material a placed piece of one plant kind shows.
struct FieldMaterial {
    PoolType plantType = PoolType::Wheat;
    engine::Ref<engine::Material> fieldMaterial;
};

}  // namespace tessel
