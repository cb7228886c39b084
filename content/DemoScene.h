#pragma once

#include "engine/core/World.h"

namespace content {

// "Demo": a small scene that shows what the engine draws.
void RegisterDemoScene(engine::World& world);

}  // namespace content
