#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class FrameBuilder;
class Mesh;

// Base of everything that draws: mesh, sprite, particle, trail and line renderers. A renderer
// draws with its shared material unless material() was asked for, which gives it a copy of its
// own (so that changing it touches this renderer only). Property blocks override colours per
// renderer without copying the material.
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    Material* sharedMaterial() const { return shared_.get(); }
    // Draws with `material` (not owned); drops this renderer's own copy if it had one.
    void SetSharedMaterial(Material* material);
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // This renderer's own material, copied from the shared one on first use (a plain lit
    // material when there is none).
    Material* material();
    bool hasOwnMaterial() const { return own_ != nullptr; }

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock* propertyBlock() const {
        return block_.isEmpty() ? nullptr : &block_;
    }

    // Transparent things with a higher order draw later (on top).
    int sortingOrder = 0;
    // Renderers of a draw layer above 0 are drawn after everything else their camera draws,
    // lowest layer first, each layer over what is drawn before it: it has a depth of its own, so
    // nothing below hides it, while its own things still hide one another as usual.
    int drawLayer = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Adds this renderer's geometry to the frame being built for one view.
    virtual void Collect(FrameBuilder& builder) = 0;

    // Set by the screen overlay when it draws this renderer itself in the current frame, so the
    // cameras leave it out.
    void MarkDrawnByOverlay(long long frameId) { overlayFrame_ = frameId; }
    bool drawnByOverlay(long long frameId) const { return overlayFrame_ == frameId; }

protected:
    // The material drawing uses: own copy, else shared, else nullptr.
    const Material* activeMaterial() const { return own_ ? own_.get() : shared_.get(); }
    // A mesh whose bounds, placed by this object's transform, hold everything Collect adds, and
    // whose copies outside a view Collect leaves out: the frame's walk then tests it against the
    // view itself and asks Collect only when it is in sight. nullptr (the default): always asked.
    void SetCullingMesh(const Mesh* mesh);

private:
    friend class RenderSystem;
    const Mesh* cullingMesh_ = nullptr;
    Ref<Material> shared_;
    std::unique_ptr<Material> own_;
    MaterialPropertyBlock block_;
    // Its place in the render system's list, in registration order; 0 when not registered.
    std::uint64_t registrySeq_ = 0;
    long long overlayFrame_ = -1;
};

}  // namespace engine
