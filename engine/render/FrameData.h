#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class Texture2D;

// One drawn copy of a mesh: its placement (the top three rows of the model matrix), colours and
// texture scale/offset. Laid out for the GPU.
struct InstanceData {
    float row0[4];
    float row1[4];
    float row2[4];
    float color[4];
    float emission[4];
    float uvScaleOffset[4];
};

// Vertex of geometry built on the CPU every frame (sprites, particles, trails, lines, UI, text).
// `mode` 0 draws the texture times the colour; 1 reads the font atlas as a distance field, with
// `dilate` (0..255 mapped to -0.5..0.5) thickening the glyph and `softness` widening its edge.
struct DynVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
    std::uint8_t mode, dilate, softness, pad;
};

// Vertex of small opaque meshes placed in the world on the CPU and drawn together (see
// FrameBuilder): world position, colour (the mesh's times its copy's) and texture point.
struct WorldVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

// Mesh: instances of one mesh. Merged: opaque meshes already placed in the world (WorldVertex),
// one call for many. Dynamic: geometry built on the CPU every frame.
enum class DrawKind : std::uint8_t { Mesh, Dynamic, Merged };

// One draw call.
struct DrawCmd {
    DrawKind kind = DrawKind::Mesh;
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool depthTest = true;
    bool depthWrite = true;
    bool scissor = false;
    // The faces turned away from the camera are left out (closed meshes seen as the mesh says,
    // clockwise from outside); never for CPU-built geometry.
    bool cullBackFaces = false;
    Rect scissorRect;  // pixels, origin bottom-left
    // Mesh: instances [firstInstance, +instanceCount) of `mesh`, textured with `texture`.
    const Mesh* mesh = nullptr;
    int firstInstance = 0;
    int instanceCount = 0;
    // Dynamic: indices [firstIndex, +indexCount) of the frame's dynamic geometry. Merged:
    // indices into the frame's world geometry, drawn with the one instance `firstInstance`
    // (placed where it is, white, with the group's emission).
    int firstIndex = 0;
    int indexCount = 0;
    const Texture2D* texture = nullptr;    // nullptr: white
    const Texture2D* fontAtlas = nullptr;  // for mode-1 vertices
};

// Everything drawn through one camera (or the screen overlay) into one viewport.
struct RenderPass {
    Rect viewport;  // pixels
    bool clearColor = false;
    bool clearDepth = false;
    Color background;
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    Vector3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor;
    Color ambientSky;
    Color ambientGround;
    int firstCmd = 0;
    int cmdCount = 0;
};

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int passes = 0;
};

// A whole frame, ready for a backend. Pointers in it are valid until the world changes again.
struct FrameData {
    int width = 0;
    int height = 0;
    std::vector<RenderPass> passes;
    std::vector<DrawCmd> cmds;
    std::vector<InstanceData> instances;
    std::vector<DynVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<WorldVertex> worldVertices;
    std::vector<std::uint32_t> worldIndices;
    FrameStats stats;

    // Empties the frame, keeping the memory for the next one.
    void Clear() {
        passes.clear();
        cmds.clear();
        instances.clear();
        vertices.clear();
        indices.clear();
        worldVertices.clear();
        worldIndices.clear();
        stats = {};
    }
};

}  // namespace engine
