#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/FrameData.h"

namespace engine {

class Camera;
class Renderer;
class GameObject;
class Light;
class Mesh;
struct ObjectLife;
class Transform;

// Scene-wide look: the ambient light from the sky (upward faces) and the ground (downward).
struct RenderSettings {
    Color ambientSkyColor{0.46f, 0.49f, 0.56f, 1.0f};
    Color ambientGroundColor{0.30f, 0.28f, 0.26f, 1.0f};
    // How far draw calls are put together (both on by default; benchmarks compare without).
    BatchingOptions batching;

    // The current world's settings.
    static RenderSettings& current();
};

// Something outside the render module that adds to every frame (the UI canvases).
class FrameContributor {
public:
    virtual ~FrameContributor() = default;
    // Before any pass: mark the renderers the overlay draws itself.
    virtual void BeginFrame(long long /*frameId*/) {}
    // In every camera pass, after the renderers (world-space labels).
    virtual void AddToView(FrameBuilder& /*builder*/) {}
    // Whether there is a screen overlay this frame, and its content.
    virtual bool HasOverlay() const { return false; }
    virtual void AddOverlay(FrameBuilder& /*builder*/) {}
    // Runs in the world's draw phase, every frame, with or without a backend (layout).
    virtual void OnDrawPhase() {}
};

// Keeps the renderers and lights of a world and turns them into frames: one pass per enabled
// camera in depth order (each drawing the layers of its culling mask), followed by one pass per
// draw layer in use above 0 (Renderer::drawLayer), then the screen overlay.
class RenderSystem : public WorldSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    void Register(Renderer* renderer);
    void Unregister(Renderer* renderer);
    // A registered renderer's culling mesh changed (Renderer::SetCullingMesh).
    void CullingMeshChanged(Renderer* renderer);
    // Every enabled renderer in registration order (closed up on every frame build).
    std::vector<Renderer*> renderers() const;
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    void AddContributor(FrameContributor* contributor);
    void RemoveContributor(FrameContributor* contributor);

    // Builds the frame for the current screen size. The result is kept until the next build.
    const FrameData& BuildFrame();
    const FrameData& lastFrame() const { return frame_; }
    // The shared pages the screen overlay's pictures are drawn from.
    const TexturePages& texturePages() const { return builder_.texturePages(); }

    RenderSettings settings;

    void OnPhase(FramePhase phase) override;
    SystemOrder Order() const override { return SystemOrder::Render; }

private:
    void CloseHoles();
    // The passes of the draw layers above 0 seen by the camera of `cameraPass`.
    void CollectRaised(const RenderPass& cameraPass, const RenderView& view);

    // What the frame's walk reads of a renderer without touching it: its transform and the
    // mesh it is tested by (with that mesh's life, which the renderer's handle keeps), and the
    // sphere around that mesh in the world for this frame.
    enum class Reach : unsigned char { Unbounded, Nothing, Sphere };
    struct Entry {
        Renderer* renderer = nullptr;  // nullptr: a hole
        std::uint64_t seq = 0;         // Renderer::registrySeq_, kept by a hole
        Transform* transform = nullptr;
        GameObject* gameObject = nullptr;
        const Mesh* cullingMesh = nullptr;
        const ObjectLife* cullingLife = nullptr;
        Vector3 center;
        float radius = 0.0f;
        Reach reach = Reach::Unbounded;
    };
    void Fill(Entry& entry, Renderer* renderer) const;
    // The entry of a registered renderer (found by its sequence number), or nullptr.
    Entry* EntryOf(const Renderer* renderer);
    // Places every renderer's sphere for this frame.
    void PlaceAll();
    // Whether the renderer of `entry` may add anything to the pass being built.
    bool MayBeSeen(const Entry& entry) const;

    std::vector<Entry> renderers_;  // may hold holes until CloseHoles
    int holes_ = 0;
    std::size_t firstHole_ = 0;
    std::uint64_t nextSeq_ = 1;
    bool building_ = false;
    // This camera's entries in its view, by position in the list.
    std::vector<std::size_t> inView_;
    // This camera's renderers of a draw layer above 0, drawn in passes of their own.
    std::vector<Renderer*> raised_;
    std::vector<Light*> lights_;
    std::vector<FrameContributor*> contributors_;
    FrameData frame_;
    FrameBuilder builder_;
    long long frameId_ = 0;
    std::vector<Camera*> cameras_;
};

}  // namespace engine
