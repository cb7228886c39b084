#pragma once

#include <memory>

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

}  // namespace content
