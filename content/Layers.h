#pragma once

#include "engine/core/World.h"

namespace content {

// The game's own layers: 8 "GridCell" (what a finger's ray looks for on the farm) and
// 9 "SecondCameraRender" (what only the shop camera draws).
void DefineLayers(engine::World& world);

}  // namespace content
