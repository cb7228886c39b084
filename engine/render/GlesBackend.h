#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class Mesh;
class Texture2D;

// Draws frames with OpenGL ES 3.0 in the GL context current on this thread. Meshes and textures
// are uploaded on first use and again when their version changes; uploads of destroyed objects
// are freed. Create it after the context and destroy it before the context.
//
// Merging: a software rasteriser pays a fixed price for every drawn copy of a mesh, far more than
// for the few vertices of a small mesh. With merging on, an instanced call of a small mesh whose
// copies did not change since the last frame is drawn from one buffer that holds every copy's
// vertices with its placement and colours (built once, kept while the copies stay the same):
// the same pixels, one pass through the vertex stage. On by default on software renderers only
// (a GPU draws copies cheaply and the merged buffer costs memory).
class GlesBackend : public RenderBackend {
public:
    // nullptr with `error` set when the context cannot run the shaders.
    static std::unique_ptr<GlesBackend> Create(std::string* error);
    ~GlesBackend() override;

    void Render(const FrameData& frame) override;
    const FrameStats& stats() const override { return stats_; }

    bool mergesStaticBatches() const { return merge_; }
    void SetMergeStaticBatches(bool on) { merge_ = on; }
    // Calls of the last Render that drew a merged buffer.
    int mergedDrawCalls() const { return mergedDraws_; }

    // Draws into an offscreen picture of this size instead of the default framebuffer until
    // EndOffscreen. Returns false when the GPU cannot make one.
    bool BeginOffscreen(int width, int height, std::string* error);
    void EndOffscreen();
    // Reads the pixels of the current target, rows from the top down, RGBA.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

private:
    GlesBackend() = default;
    bool Init(std::string* error);
    struct MeshEntry;
    struct TextureEntry;
    struct MergedBatch;
    MeshEntry* MeshFor(const Mesh* mesh);
    // The merged buffer for call `slot` of the frame when it can be drawn from one, else nullptr.
    MergedBatch* MergedFor(std::size_t slot, const MeshEntry& mesh, const InstanceData* instances,
                           int count);
    void FreeMerged(MergedBatch& batch);
    unsigned TextureFor(const Texture2D* texture);
    void CollectGarbage();

    struct Programs;
    std::unique_ptr<Programs> programs_;
    std::unordered_map<int, std::unique_ptr<MeshEntry>> meshes_;
    std::unordered_map<int, std::unique_ptr<TextureEntry>> textures_;
    std::vector<std::unique_ptr<MergedBatch>> merged_;  // by call index in the frame
    bool merge_ = false;
    int mergedDraws_ = 0;
    unsigned whiteTexture_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned dynamicVao_ = 0;
    unsigned dynamicVbo_ = 0;
    unsigned dynamicIbo_ = 0;
    unsigned offscreenFbo_ = 0;
    unsigned offscreenColor_ = 0;
    unsigned offscreenDepth_ = 0;
    long long renders_ = 0;
    FrameStats stats_;
};

}  // namespace engine
