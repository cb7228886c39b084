#pragma once

#include "engine/core/World.h"

namespace content {

// The language assets (English, German, Spanish, French), in the "Languages" folder.
void RegisterLanguageAssets(engine::World& world);

}  // namespace content
