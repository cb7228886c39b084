#pragma once

#include "content/PlantSculptor.h"
#include "game/core/GameEnums.h"

namespace content {

// The crop of a plant kind, standing on the origin of the sculptor's frame, about 0.3 units
// tall. `ripe` false gives the young, still green crop.
void SculptCrop(PlantSculptor& p, tessel::PoolType plant, bool ripe);

// The crops the plant table (PlantKinds.cpp) picks from, each in the colour of `kind`.
namespace crops {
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
}  // namespace crops

}  // namespace content
