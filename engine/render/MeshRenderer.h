#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh (not owned) at its object's placement. Many renderers sharing a mesh and an
// opaque material's texture are drawn in one instanced call, each with its own colours.
class MeshRenderer : public Renderer {
public:
    Mesh* mesh() const { return mesh_.get(); }
    void SetMesh(Mesh* mesh);
    // World-space box around the mesh.
    Bounds bounds() const;

    void Collect(FrameBuilder& builder) override;

private:
    Ref<Mesh> mesh_;
};

}  // namespace engine
