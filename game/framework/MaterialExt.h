#pragma once

#include "engine/core/Color.h"

namespace engine {
class Material;
}

namespace Velmora {

// The emission colour of a material, kept in its colour property "_EmissionColor". A missing
// material reads as black and is not written.
struct MaterialExt {
    static engine::Color EmissionColor(const engine::Material* material);
    static void SetEmissionColor(engine::Material* material, engine::Color color);
};

}  // namespace Velmora
