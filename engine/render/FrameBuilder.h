#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/render/FrameData.h"
#include "engine/render/TexturePages.h"

namespace engine {

class Mesh;
class Material;
class MaterialPropertyBlock;
class Texture2D;

// Where a pass looks from, for renderers that face the camera or sort by distance.
struct RenderView {
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    int cullingMask = ~0;
    // Meshes with a plain look draw it (Mesh::SetLowDetail).
    bool lowDetail = false;
    // The screen overlay: world units are screen pixels and things keep the order they were
    // added in (hierarchy order), with nothing sorted or batched across a different texture.
    bool overlay = false;
    long long frameId = 0;
};

// Options of one piece of CPU-built geometry.
struct DynamicParams {
    const Texture2D* texture = nullptr;  // nullptr: white
    const Texture2D* fontAtlas = nullptr;
    BlendMode blend = BlendMode::Transparent;
    int sortingOrder = 0;
    Vector3 position;  // for sorting by distance
    bool depthTest = true;
    // Interface pictures (images and texts of canvases) may be drawn from the shared pages:
    // their texture points stay inside the picture.
    bool fromPages = false;
};

// How far a frame's draw calls are put together beyond instancing.
struct BatchingOptions {
    // Opaque meshes drawn in only a few copies (batches of at most kSmallBatchVertices corners
    // in all) are placed in the world on the CPU and drawn together: one call per texture,
    // shading and emission colour instead of one per mesh.
    bool mergeSmallMeshes = true;
    // The interface's pictures are drawn from shared pages (TexturePages), so that the interface
    // is one call between clip changes instead of one per picture.
    bool sharedTexturePages = true;
    static constexpr int kSmallBatchVertices = 4096;
};

// Turns what renderers hand in into the draw calls of a frame: opaque meshes with the same mesh
// and texture become one instanced call, and those drawn in only a few copies one merged call;
// transparent things are sorted by order and distance and neighbours that share a texture
// become one call.
class FrameBuilder {
public:
    explicit FrameBuilder(FrameData& frame);
    ~FrameBuilder();

    // Before a frame's first pass.
    void BeginFrame(const BatchingOptions& options);
    const TexturePages& texturePages() const { return pages_; }

    void BeginPass(const RenderPass& pass, const RenderView& view);
    void EndPass();
    const RenderView& view() const { return view_; }
    bool inPass() const { return inPass_; }

    // Visibility of a sphere in the current view.
    bool IsVisible(Vector3 center, float radius) const;
    // The sphere around a mesh placed by `model` that AddMesh tests against the view.
    static void WorldSphere(const Mesh& mesh, const Matrix4x4& model, Vector3* center,
                            float* radius);

    // A mesh with a plain look (Mesh::SetLowDetail) draws that look in a low-detail view.
    void AddMesh(const Mesh& mesh, const Material* material, const MaterialPropertyBlock* block,
                 const Matrix4x4& model, int sortingOrder = 0);

    // Geometry built on the CPU: Begin, then vertices and triangles, then End.
    void BeginDynamic(const DynamicParams& params);
    std::uint32_t AddVertex(const DynVertex& v);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles over four vertices in order around the quad.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void EndDynamic();

    // Screen rect (pixels) that later geometry is clipped to, in overlay passes.
    void SetClip(bool enabled, Rect rect = {});

    FrameData& frame() { return frame_; }

private:
    struct BatchKey {
        const Mesh* mesh;
        const Texture2D* texture;
        bool lit;
        bool cullBackFaces;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& k) const;
    };
    struct Batch {
        BatchKey key;
        std::vector<InstanceData> instances;
    };
    struct Item {
        DrawKind kind;
        BlendMode blend;
        bool lit;
        bool cullBackFaces;
        bool depthTest;
        bool depthWrite;
        bool clip;
        bool anyTexture;  // text only: batches with whatever texture its neighbours use
        int sortingOrder;
        float depth;
        int sequence;
        Rect clipRect;
        const Mesh* mesh;
        const Texture2D* texture;
        const Texture2D* fontAtlas;
        int first;  // instance index in itemInstances_, or first index in itemIndices_
        int count;
    };

    // A mesh's corners as merged drawing reads them (equal corners welded, colours as the GPU
    // would read them), made once per mesh version.
    struct MergeSource {
        std::shared_ptr<const ObjectLife> life;
        std::uint64_t version = 0;
        std::vector<Vector3> positions;
        std::vector<Color> colors;
        std::vector<Vector2> uvs;
        std::vector<std::uint32_t> indices;
    };
    struct MergeKey {
        const Texture2D* texture = nullptr;
        bool lit = true;
        bool cullBackFaces = false;
        float emission[3] = {};
        bool operator==(const MergeKey& o) const {
            return texture == o.texture && lit == o.lit && cullBackFaces == o.cullBackFaces &&
                   emission[0] == o.emission[0] && emission[1] == o.emission[1] &&
                   emission[2] == o.emission[2];
        }
    };
    struct MergeGroup {
        MergeKey key;
        std::vector<int> batches;
        bool emitted = false;
    };

    void EmitCmd(const DrawCmd& cmd);
    const MergeSource& SourceFor(const Mesh& mesh);
    // The merge group a batch joins, or -1 when it stays instanced.
    int MergeGroupOf(const Batch& batch);
    void EmitMerged(MergeGroup& group);

    FrameData& frame_;
    RenderPass pass_;
    RenderView view_;
    bool inPass_ = false;
    float planes_[6][4] = {};
    struct BatchSlot {
        BatchKey key{nullptr, nullptr, true, false};
        int index = 0;
        unsigned stamp = 0;  // filled in the pass of this stamp
    };
    // The batch of `key` in this pass, opened if new.
    int FindBatch(const BatchKey& key);
    std::vector<BatchSlot> batchTable_;
    unsigned batchStamp_ = 0;
    std::vector<Batch> batches_;
    int batchCount_ = 0;
    std::vector<Item> items_;
    std::vector<InstanceData> itemInstances_;
    std::vector<std::uint32_t> itemIndices_;
    bool inDynamic_ = false;
    Item dynamic_{};
    bool clip_ = false;
    Rect clipRect_;
    BatchingOptions options_;
    TexturePages pages_;
    // The open dynamic geometry's picture is in a page: its texture points move there.
    bool remapUv_ = false;
    TexturePages::Place place_;
    std::unordered_map<int, MergeSource> mergeSources_;
    std::vector<MergeGroup> mergeGroups_;
    int mergeGroupCount_ = 0;
    std::vector<int> batchGroup_;
    long long frames_ = 0;
};

}  // namespace engine
