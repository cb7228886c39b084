#pragma once

#include "engine/core/World.h"

namespace content {

// Registers every scene, template and data asset of the game with the world.
void RegisterContent(engine::World& world);

}  // namespace content
