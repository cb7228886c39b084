#pragma once

#include <string_view>

#include "engine/core/World.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content {

// The low-poly models of the farm's decorations (boats, trees, clouds, gulls, buoys, rocks),
// built once and kept for the whole run in the "Decorations" folder.
struct DecorationModels {
    static constexpr std::string_view FOLDER = "Decorations";

    static void Register(engine::World& world);
    // A model by name ("Sailboat", "Sail", "PalmTree", ...); nullptr if there is none.
    static engine::Mesh* Mesh(std::string_view name);
    // The flat-shaded material every decoration shares.
    static engine::Material* Material();
    // Clouds: unlit, so that they stay bright on every side.
    static engine::Material* CloudMaterial();
};

}  // namespace content
