#pragma once

#include <string>

#include "engine/core/World.h"
#include "game/core/GameEnums.h"
#include "game/framework/PrefabManager.h"

namespace content {

// "Wheat Seed", "Wheat Water", "Wheat Harvest" and the collectable "Wheat Crop".
std::string PlantLookTemplateName(tessel::PoolType plant, tessel::GrowthState state);
std::string CollectableTemplateName(tessel::PoolType plant);

// Registers the three growth looks and the collectable of every plant kind, with their meshes,
// and lists them in the catalogue. The seed look starts shown; the other two start hidden, so a
// plant shows its sprout until it grows.
void RegisterPlantTemplates(engine::World& world, Velmora::PrefabManager& prefabs);

}  // namespace content
