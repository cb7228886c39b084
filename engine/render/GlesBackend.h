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
class GlesBackend : public RenderBackend {
public:
    // nullptr with `error` set when the context cannot run the shaders.
    static std::unique_ptr<GlesBackend> Create(std::string* error);
    ~GlesBackend() override;

    void Render(const FrameData& frame) override;
    const FrameStats& stats() const override { return stats_; }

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
    MeshEntry* MeshFor(const Mesh* mesh);
    unsigned TextureFor(const Texture2D* texture);
    // Uploads the frame's new and changed meshes and textures before any drawing.
    void PrepareResources(const FrameData& frame);
    bool MakeOffscreenTarget(int width, int height);
    void CollectGarbage();

    struct Programs;
    std::unique_ptr<Programs> programs_;
    std::unordered_map<int, std::unique_ptr<MeshEntry>> meshes_;
    std::unordered_map<int, std::unique_ptr<TextureEntry>> textures_;
    unsigned whiteTexture_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned dynamicVao_ = 0;
    unsigned dynamicVbo_ = 0;
    unsigned dynamicIbo_ = 0;
    unsigned mergedVao_ = 0;
    unsigned mergedVbo_ = 0;
    unsigned mergedIbo_ = 0;
    unsigned offscreenFbo_ = 0;
    unsigned offscreenColor_ = 0;
    unsigned offscreenDepth_ = 0;
    long long renders_ = 0;
    FrameStats stats_;
    // One-channel pixels spread to white and alpha, where textures cannot be swizzled.
    std::vector<std::uint8_t> spread_;
};

}  // namespace engine
