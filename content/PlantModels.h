#pragma once

#include <memory>

#include "content/PlantSculptor.h"
#include "engine/render/Mesh.h"
#include "game/core/GameEnums.h"

namespace content {

// The look of a plant kind in one growth state, standing on the top of a piece's triangle: a
// sprout for Seed, the growing plant for Water and the ripe plant showing its crop for Harvest.
// About half a cell across, so that it stays on its own triangle. `lowDetail` gives the plain
// look of about fifty triangles that the farm's camera shows, the same plant in fewer faces.
std::unique_ptr<engine::Mesh> BuildPlantLook(tessel::PoolType plant, tessel::GrowthState state,
                                             bool lowDetail = false);

// The crop of a plant kind as it pops out at the harvest, centred on its origin.
std::unique_ptr<engine::Mesh> BuildCollectableMesh(tessel::PoolType plant, bool lowDetail = false);

// The growing (`ripe` false) and ripe plants the plant table (PlantKinds.cpp) picks from, each
// bearing the crop of `kind`.
namespace plants {
void Wheat(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void Corn(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void Tomato(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void Carrot(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void Tulip(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void Pumpkin(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void Sunflower(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void PineApple(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void Lavender(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void EggPlant(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void Raspberry(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void DragonFruit(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void Strawberry(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void Cabbage(PlantSculptor& p, tessel::PoolType kind, bool ripe);
void WaterMelon(PlantSculptor& p, tessel::PoolType kind, bool ripe);
}  // namespace plants

}  // namespace content
