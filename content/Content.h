#pragma once

#include <vector>

#include "engine/core/World.h"

namespace content {

// Registers every scene, template and data asset of the game with the world.
void RegisterContent(engine::World& world);

// The scenes RegisterContent registers, in the order --help lists them, each with a line
// saying what it shows.
struct SceneInfo {
    const char* name;
    const char* what;
};
const std::vector<SceneInfo>& Scenes();

}  // namespace content
