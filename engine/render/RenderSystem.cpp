#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Prefetch.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr std::size_t kFetchAhead = 8;

// Asks for the lines of a transform its world matrix is read from, ahead of their use: its
// placement and world matrix lie past the component's own fields, in the last lines.
TESSEL_PREFETCH_INLINE void PrefetchPlacement(const Transform* t) {
    if (t != nullptr)
        PrefetchBytes(reinterpret_cast<const char*>(t) + 64, sizeof(Transform) - 64);
}

}  // namespace

RenderSettings& RenderSettings::current() {
    return World::Current().System<RenderSystem>().settings;
}

RenderSystem::RenderSystem() : builder_(frame_) {}

RenderSystem::~RenderSystem() {
    for (const Entry& e : renderers_)
        if (e.renderer != nullptr)
            e.renderer->registrySeq_ = 0;
}

void RenderSystem::Fill(Entry& entry, Renderer* renderer) const {
    entry.renderer = renderer;
    entry.seq = renderer->registrySeq_;
    entry.transform = renderer->transform();
    entry.gameObject = renderer->gameObject();
    entry.cullingMesh = renderer->cullingMesh_;
    entry.cullingLife =
        renderer->cullingMesh_ != nullptr ? renderer->cullingMesh_->life().get() : nullptr;
}

RenderSystem::Entry* RenderSystem::EntryOf(const Renderer* renderer) {
    const std::uint64_t seq = renderer->registrySeq_;
    if (seq == 0)
        return nullptr;
    // The list is in registration order, holes included: its sequence numbers only grow.
    auto it = std::lower_bound(renderers_.begin(), renderers_.end(), seq,
                               [](const Entry& e, std::uint64_t s) { return e.seq < s; });
    if (it == renderers_.end() || it->seq != seq || it->renderer != renderer)
        return nullptr;
    return &*it;
}

void RenderSystem::Register(Renderer* renderer) {
    if (renderer->registrySeq_ != 0)
        return;
    // Not while a frame is built: its walk holds places in the list.
    if (!building_ && holes_ > 0 && holes_ * 2 > static_cast<int>(renderers_.size()))
        CloseHoles();
    renderer->registrySeq_ = nextSeq_++;
    Fill(renderers_.emplace_back(), renderer);
}

void RenderSystem::Unregister(Renderer* renderer) {
    Entry* e = EntryOf(renderer);
    if (e == nullptr)
        return;
    // Left as a hole and closed up before the next frame: registration order is the drawing
    // order among equals, and a scene of thousands going at once must not shift the list each time.
    const std::uint64_t seq = e->seq;
    *e = Entry{};
    e->seq = seq;
    const auto at = static_cast<std::size_t>(e - renderers_.data());
    firstHole_ = holes_ == 0 ? at : std::min(firstHole_, at);
    ++holes_;
    renderer->registrySeq_ = 0;
}

void RenderSystem::CullingMeshChanged(Renderer* renderer) {
    if (Entry* e = EntryOf(renderer))
        Fill(*e, renderer);
}

void RenderSystem::CloseHoles() {
    if (holes_ == 0)
        return;
    // Only what lies after the first hole moves; the renderers themselves are not touched.
    std::size_t out = firstHole_;
    for (std::size_t i = firstHole_; i < renderers_.size(); ++i)
        if (renderers_[i].renderer != nullptr)
            renderers_[out++] = renderers_[i];
    renderers_.resize(out);
    holes_ = 0;
}

std::vector<Renderer*> RenderSystem::renderers() const {
    std::vector<Renderer*> out;
    out.reserve(renderers_.size());
    for (const Entry& e : renderers_)
        if (e.renderer != nullptr)
            out.push_back(e.renderer);
    return out;
}

void RenderSystem::PlaceAll() {
    // The list is read in order and each renderer's transform (and its parent, which a moved
    // one is placed under) fetched a few entries ahead: the frame's other work has emptied the
    // caches, and most of these objects are read only here.
    const std::size_t count = renderers_.size();
    Entry* entries = renderers_.data();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * kFetchAhead < count)
            PrefetchPlacement(entries[i + 2 * kFetchAhead].transform);
        if (i + kFetchAhead < count)
            PrefetchPlacement(entries[i + kFetchAhead].transform->parent());
        Entry& e = entries[i];
        if (e.cullingMesh == nullptr) {
            e.reach = Reach::Unbounded;
            continue;
        }
        // What MeshRenderer::Collect would find: no mesh any more, or one with nothing to draw.
        if (!e.cullingLife->alive || e.cullingMesh->triangles.empty()) {
            e.reach = Reach::Nothing;
            continue;
        }
        FrameBuilder::WorldSphere(*e.cullingMesh, e.transform->localToWorldMatrix(), &e.center,
                                  &e.radius);
        e.reach = Reach::Sphere;
    }
}

bool RenderSystem::MayBeSeen(const Entry& entry) const {
    switch (entry.reach) {
        case Reach::Unbounded:
            return true;
        case Reach::Nothing:
            return false;
        case Reach::Sphere:
            break;
    }
    return builder_.IsVisible(entry.center, entry.radius);
}

void RenderSystem::AddLight(Light* light) {
    if (std::find(lights_.begin(), lights_.end(), light) == lights_.end())
        lights_.push_back(light);
}

void RenderSystem::RemoveLight(Light* light) {
    std::erase(lights_, light);
}

void RenderSystem::AddContributor(FrameContributor* contributor) {
    if (std::find(contributors_.begin(), contributors_.end(), contributor) == contributors_.end())
        contributors_.push_back(contributor);
}

void RenderSystem::RemoveContributor(FrameContributor* contributor) {
    std::erase(contributors_, contributor);
}

void RenderSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Draw)
        return;
    // The callbacks must not add or remove contributors, which would invalidate this loop's
    // iterators. The same holds for the loops in BuildFrame.
    for (FrameContributor* c : contributors_)
        c->OnDrawPhase();
}

void RenderSystem::CollectRaised(const RenderPass& cameraPass, const RenderView& view) {
    if (raised_.empty())
        return;
    // Lowest layer first; among equals, registration order as everywhere else.
    std::sort(raised_.begin(), raised_.end(), [](const Renderer* a, const Renderer* b) {
        if (a->drawLayer != b->drawLayer)
            return a->drawLayer < b->drawLayer;
        return a->registrySeq_ < b->registrySeq_;
    });
    // Over what the camera has drawn: its picture kept, its depth cleared.
    RenderPass over = cameraPass;
    over.clearColor = false;
    over.clearDepth = true;
    for (std::size_t i = 0; i < raised_.size();) {
        const int layer = raised_[i]->drawLayer;
        builder_.BeginPass(over, view);
        for (; i < raised_.size() && raised_[i]->drawLayer == layer; ++i)
            raised_[i]->Collect(builder_);
        builder_.EndPass();
    }
}

const FrameData& RenderSystem::BuildFrame() {
    CloseHoles();
    building_ = true;
    frame_.Clear();
    ++frameId_;
    frame_.width = Screen::width();
    frame_.height = Screen::height();

    Vector3 lightDir = Vector3(0.35f, -1.0f, 0.55f).normalized();
    Color lightColor(0.72f, 0.71f, 0.68f, 1.0f);
    for (Light* light : lights_) {
        lightDir = light->transform()->forward();
        lightColor = light->color * light->intensity;
        break;
    }

    PlaceAll();
    builder_.BeginFrame(settings.batching);
    for (FrameContributor* c : contributors_)
        c->BeginFrame(frameId_);
    // Every pass is lit by the same sun and sky.
    auto LightPass = [&](RenderPass& pass) {
        pass.lightDirection = lightDir;
        pass.lightColor = lightColor;
        pass.ambientSky = settings.ambientSkyColor;
        pass.ambientGround = settings.ambientGroundColor;
    };
    auto ViewOf = [&](const RenderPass& pass) {
        RenderView view;
        view.viewProjection = pass.viewProjection;
        view.position = pass.cameraPosition;
        view.frameId = frameId_;
        return view;
    };

    Camera::GetAllCameras(cameras_);
    const std::vector<Camera*>& cameras = cameras_;
    if (cameras.empty()) {
        RenderPass pass;
        pass.viewport = {0, 0, static_cast<float>(frame_.width), static_cast<float>(frame_.height)};
        pass.clearColor = pass.clearDepth = true;
        pass.background = Color::black();
        builder_.BeginPass(pass, RenderView{});
        builder_.EndPass();
    }
    for (Camera* camera : cameras) {
        RenderPass pass;
        pass.viewport = camera->pixelRect();
        pass.clearColor = camera->clearFlags == CameraClearFlags::SolidColor;
        pass.clearDepth = camera->clearFlags != CameraClearFlags::Nothing;
        pass.background = camera->backgroundColor;
        pass.viewProjection = camera->viewProjectionMatrix();
        Transform* t = camera->transform();
        pass.cameraPosition = t->position();
        LightPass(pass);
        RenderView view = ViewOf(pass);
        view.forward = t->forward();
        view.right = t->right();
        view.up = t->up();
        view.cullingMask = camera->cullingMask;
        view.lowDetail = camera->lowDetailLooks;
        builder_.BeginPass(pass, view);
        raised_.clear();
        // Most renderers are out of sight: the spheres are tested first, and only the renderers
        // in view read, with their objects fetched ahead.
        inView_.clear();
        for (std::size_t i = 0; i < renderers_.size(); ++i)
            if (renderers_[i].renderer != nullptr && MayBeSeen(renderers_[i]))
                inView_.push_back(i);
        for (std::size_t k = 0; k < inView_.size(); ++k) {
            if (k + kFetchAhead < inView_.size()) {
                // What this walk and the renderer's Collect read first.
                const Entry& ahead = renderers_[inView_[k + kFetchAhead]];
                PrefetchBytes(ahead.renderer, sizeof(Renderer) + 64);
                PrefetchObject(ahead.gameObject);
            }
            // Looked up again: a renderer drawn may have made or removed others.
            const Entry& e = renderers_[inView_[k]];
            Renderer* r = e.renderer;
            if (r == nullptr)
                continue;
            if (r->drawnByOverlay(frameId_))
                continue;
            int layer = e.gameObject->layer();
            if (((camera->cullingMask >> layer) & 1) == 0)
                continue;
            if (r->drawLayer > 0) {
                raised_.push_back(r);
                continue;
            }
            r->Collect(builder_);
        }
        for (FrameContributor* c : contributors_)
            c->AddToView(builder_);
        builder_.EndPass();
        CollectRaised(pass, view);
    }

    bool overlay = false;
    for (FrameContributor* c : contributors_)
        overlay = overlay || c->HasOverlay();
    if (overlay) {
        RenderPass pass;
        float w = static_cast<float>(frame_.width);
        float h = static_cast<float>(frame_.height);
        pass.viewport = {0, 0, w, h};
        pass.clearDepth = true;
        pass.viewProjection = Matrix4x4::Ortho(0, w, 0, h, -10000.0f, 10000.0f);
        pass.cameraPosition = {w * 0.5f, h * 0.5f, -10000.0f};
        LightPass(pass);
        RenderView view = ViewOf(pass);
        view.overlay = true;
        builder_.BeginPass(pass, view);
        for (FrameContributor* c : contributors_)
            c->AddOverlay(builder_);
        builder_.EndPass();
    }
    building_ = false;
    return frame_;
}

}  // namespace engine
