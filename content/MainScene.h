#pragma once

#include "engine/core/World.h"

namespace content {

// The game's scene "Main" with everything it holds, and the assets and templates it needs.
void RegisterMainScene(engine::World& world);

}  // namespace content
