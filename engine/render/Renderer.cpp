/*
 * Keeps a renderer's entry in the current world's render system in step with its life, and manages
 * the material it draws with. Enabling registers it; disabling or destruction takes it out.
 * SetCullingMesh reports a change only while the renderer is registered.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() {
    if (registrySeq_ != 0) {
        // Either the world or its render system may be absent at destruction, so both are looked
        // up and tested first.
        if (World* world = World::CurrentOrNull())
            if (RenderSystem* system = world->FindSystem<RenderSystem>())
                system->Unregister(this);
    }
}

void Renderer::SetSharedMaterial(Material* material) {
    shared_ = material;
    // Without this, activeMaterial() would go on preferring the old copy over the new shared
    // material.
    own_.reset();
}

Material* Renderer::material() {
    if (!own_) {
        if (Material* shared = shared_.get())
            own_ = shared->Clone();
        else
            own_ = std::make_unique<Material>("Default-Material");
    }
    return own_.get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
}

void Renderer::SetCullingMesh(const Mesh* mesh) {
    if (cullingMesh_ == mesh)
        return;
    cullingMesh_ = mesh;
    if (registrySeq_ == 0)
        return;
    if (World* world = World::CurrentOrNull())
        if (RenderSystem* system = world->FindSystem<RenderSystem>())
            system->CullingMeshChanged(this);
}

void Renderer::OnEnable() {
    World::Current().System<RenderSystem>().Register(this);
}

void Renderer::OnDisable() {
    if (RenderSystem* system = World::Current().FindSystem<RenderSystem>())
        system->Unregister(this);
}

}  // namespace engine
