/*
 * Reads and writes the emission colour through one shared property name, so that getter and setter
 * address the same property, and checks for a null material first.
 */
#include "game/framework/MaterialExt.h"

#include "engine/render/Material.h"

namespace Velmora {

namespace {
constexpr const char* kEmissionColor = "_EmissionColor";
}

engine::Color MaterialExt::EmissionColor(const engine::Material* material) {
    if (material == nullptr)
        return engine::Color::black();
    return material->GetColor(kEmissionColor);
}

void MaterialExt::SetEmissionColor(engine::Material* material, engine::Color color) {
    if (material == nullptr)
        return;
    material->SetColor(kEmissionColor, color);
}

}  // namespace Velmora
