#pragma once

#include "engine/core/World.h"

namespace content {

// "Decorations": every decoration in a row over a calm sea, moving as it does on the farm.
void RegisterDecorationsScene(engine::World& world);

}  // namespace content
