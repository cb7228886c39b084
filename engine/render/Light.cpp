/*
 * Adds a light to the current world's render system when enabled and removes it when disabled, if
 * that system exists.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
    World::Current().System<RenderSystem>().AddLight(this);
}

void Light::OnDisable() {
    if (RenderSystem* system = World::Current().FindSystem<RenderSystem>())
        system->RemoveLight(this);
}

}  // namespace engine
