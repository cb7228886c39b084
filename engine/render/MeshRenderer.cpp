/*
 * Places a shared mesh in the world, both for drawing and for bounds queries. Collect and bounds
 * each look the mesh up through the reference and handle null, then combine it with the object's
 * current world matrix.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/FrameBuilder.h"

namespace engine {

void MeshRenderer::SetMesh(Mesh* mesh) {
    mesh_ = mesh;
    // Collect adds nothing outside a view (FrameBuilder::AddMesh): the walk may test first.
    SetCullingMesh(mesh);
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh_.get();
    Bounds out{transform()->position(), {}};
    if (m == nullptr || m->vertices.empty())
        return out;
    const Matrix4x4& model = transform()->localToWorldMatrix();
    Bounds local = m->bounds();
    out.center = model.MultiplyPoint3x4(local.center);
    // All eight corners are needed because rotation can widen the axis-aligned box: half extents
    // of 1, turned 45 degrees about y, reach about 1.41 along x and z.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{(i & 1) ? local.extents.x : -local.extents.x,
                       (i & 2) ? local.extents.y : -local.extents.y,
                       (i & 4) ? local.extents.z : -local.extents.z};
        out.Encapsulate(model.MultiplyPoint3x4(local.center + corner));
    }
    return out;
}

void MeshRenderer::Collect(FrameBuilder& builder) {
    Mesh* m = mesh_.get();
    if (m == nullptr)
        return;
    builder.AddMesh(*m, activeMaterial(), propertyBlock(), transform()->localToWorldMatrix(),
                    sortingOrder);
}

}  // namespace engine
