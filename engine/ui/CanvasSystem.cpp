/*
 * Keeps a world's canvases and graphics and turns them into layout, pointer hits and draw calls.
 * One recursive hierarchy walk serves all three: it carries fade, raycast blocking and clip
 * downwards and hands each active object to a visitor before its children. In a frame, BeginFrame
 * marks and records what the overlay will draw, AddToView gives the cameras the remaining
 * graphics, and AddOverlay replays the record. AddToView relies on those marks, so BeginFrame has
 * to come first.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Prefetch.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

CanvasSystem::CanvasSystem() {
    World::Current().System<RenderSystem>().AddContributor(this);
    registered_ = true;
}

// Tolerates a missing world or render system, unlike the constructor, which needs both.
CanvasSystem::~CanvasSystem() {
    // Systems go in reverse order: the render system (lower order) is still there.
    if (World* world = World::CurrentOrNull())
        if (RenderSystem* render = world->FindSystem<RenderSystem>())
            render->RemoveContributor(this);
}

// Registration order matters: it breaks ties between canvases of equal sortingOrder. The search
// makes a repeated call harmless. The list holds plain pointers, so a canvas has to be removed
// before it is destroyed.
void CanvasSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void CanvasSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void CanvasSystem::AddGraphic(Graphic* graphic) {
    if (std::find(graphics_.begin(), graphics_.end(), graphic) == graphics_.end())
        graphics_.push_back(graphic);
}

void CanvasSystem::RemoveGraphic(Graphic* graphic) {
    std::erase(graphics_, graphic);
}

// The result refers to roots_, which the next call clears and refills, so a caller must not call
// this again while iterating. The strict comparison in the sort keeps equal orders as registered:
// 2, 0, 2 becomes 0 followed by the two 2s in their old order.
const std::vector<Canvas*>& CanvasSystem::OverlayRoots() {
    roots_.clear();
    for (Canvas* c : canvases_)
        if (c->renderMode == CanvasRenderMode::ScreenSpaceOverlay && c->isRootCanvas())
            roots_.push_back(c);
    // A stable insertion sort: a few canvases, and no scratch memory.
    for (std::size_t i = 1; i < roots_.size(); ++i)
        for (std::size_t j = i; j > 0 && roots_[j]->sortingOrder < roots_[j - 1]->sortingOrder; --j)
            std::swap(roots_[j], roots_[j - 1]);
    return roots_;
}

// The state is passed by value, so what one object adds reaches its own subtree but not its
// siblings. Components are folded in before the visit, so a group or mask also affects the object
// it sits on.
template <class Visit>
void CanvasSystem::WalkWith(Transform* t, WalkState state, Visit& visit) const {
    GameObject* go = t->gameObject();
    // Ends the walk for the whole subtree, not just for this object.
    if (!go->activeSelf())
        return;
    for (const auto& c : go->components()) {
        if (auto* group = ComponentCast<CanvasGroup>(c.get())) {
            if (!group->enabled())
                continue;
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        } else if (auto* mask = ComponentCast<RectMask>(c.get())) {
            if (!mask->enabled())
                continue;
            if (RectTransform* rt = go->GetComponent<RectTransform>()) {
                Rect r = RectTransformUtility::ScreenRect(rt);
                // Nested masks intersect: 100..300 under an inherited 200..500 leaves x0 = 200 and
                // width 100. Without overlap the size becomes 0 instead of negative, and clip
                // stays true, so the empty rect still applies below.
                if (state.clip) {
                    float x0 = std::max(r.xMin(), state.clipRect.xMin());
                    float y0 = std::max(r.yMin(), state.clipRect.yMin());
                    float x1 = std::min(r.xMax(), state.clipRect.xMax());
                    float y1 = std::min(r.yMax(), state.clipRect.yMax());
                    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
                }
                state.clip = true;
                state.clipRect = r;
            }
        }
    }
    visit(go, state);
    for (Transform* child : t->children())
        WalkWith(child, state, visit);
}

void CanvasSystem::Walk(Transform* t, WalkState state, const Visitor& visit) const {
    WalkWith(t, state, visit);
}

// Two passes: the roots get their place first, then each tree is synced parents before children,
// because a child's anchors depend on its parent's rect.
void CanvasSystem::UpdateLayout() {
    for (Canvas* c : canvases_)
        if (c->isRootCanvas())
            c->UpdateRoot();
    for (Canvas* c : canvases_) {
        // A nested canvas is reached from its root; starting here as well would sync its subtree
        // twice.
        if (!c->isRootCanvas())
            continue;
        Walk(c->transform(), {}, [](GameObject* go, const WalkState&) {
            if (RectTransform* rt = go->GetComponent<RectTransform>())
                rt->Sync();
        });
    }
}

std::vector<UIRaycastHit> CanvasSystem::RaycastAll(Vector2 screenPoint) {
    UpdateLayout();
    std::vector<UIRaycastHit> hits;
    int depth = 0;
    for (Canvas* canvas : OverlayRoots()) {
        Walk(canvas->transform(), {}, [&](GameObject* go, const WalkState& state) {
            for (const auto& c : go->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (g == nullptr || !g->enabled())
                    continue;
                // Counted before the hit tests, so depth is the drawing position among enabled
                // graphics, across canvases. If only the first and third of three are hit, their
                // depths are 1 and 3, and the reversal below returns 3 first.
                ++depth;
                // The fade is not consulted: a graphic in a group with alpha 0 can still be hit.
                if (!g->raycastTarget || !state.blocksRaycasts)
                    continue;
                if (state.clip && !state.clipRect.Contains(screenPoint))
                    continue;
                Vector2 local;
                if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(g->rectTransform(),
                                                                              screenPoint, &local))
                    continue;
                if (g->ContainsLocalPoint(local))
                    hits.push_back({g, depth});
            }
        });
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void CanvasSystem::BeginFrame(long long frameId) {
    // One walk a frame: the renderers the overlay draws are marked (the cameras leave them out),
    // and what it draws is listed in order with the fade and clip it is drawn with.
    overlayItems_.clear();
    overlayFrame_ = frameId;
    // Disabled components are recorded too; AddOverlay tests that state when it draws.
    auto visit = [this, frameId](GameObject* go, const WalkState& state) {
        for (const auto& c : go->components()) {
            if (auto* g = dynamic_cast<Graphic*>(c.get())) {
                g->MarkDrawnByOverlay(frameId);
                overlayItems_.push_back(
                    {g, nullptr, go, go->transform(), state.alpha, state.clip, state.clipRect});
            } else if (auto* r = dynamic_cast<Renderer*>(c.get())) {
                r->MarkDrawnByOverlay(frameId);
                overlayItems_.push_back(
                    {nullptr, r, go, go->transform(), state.alpha, state.clip, state.clipRect});
            }
        }
    };
    for (Canvas* canvas : OverlayRoots())
        WalkWith(canvas->transform(), {}, visit);
}

void CanvasSystem::AddToView(FrameBuilder& builder) {
    int mask = builder.view().cullingMask;
    for (Graphic* g : graphics_) {
        // What the overlay draws this frame is on a screen-space canvas: no need to look.
        if (g->drawnByOverlay(overlayFrame_))
            continue;
        // Bit n of the mask stands for layer n: layer 5 is seen when the mask contains 32.
        if (((mask >> g->gameObject()->layer()) & 1) == 0)
            continue;
        Canvas* c = g->canvas();
        // Catches overlay graphics the walk did not reach, such as those below an inactive object,
        // which therefore carry no mark.
        if (c != nullptr && c->renderMode == CanvasRenderMode::ScreenSpaceOverlay)
            continue;
        // Full alpha, because group fades are gathered only by the walk, which does not run here.
        g->Draw(builder, 1.0f);
    }
}

bool CanvasSystem::HasOverlay() const {
    for (Canvas* c : canvases_)
        if (c->renderMode == CanvasRenderMode::ScreenSpaceOverlay && c->isRootCanvas())
            return true;
    return false;
}

void CanvasSystem::AddOverlay(FrameBuilder& builder) {
    // Builds the list if BeginFrame has not run for this frame id, since an older list may point
    // to objects that no longer exist.
    if (overlayFrame_ != builder.view().frameId)
        BeginFrame(builder.view().frameId);
    constexpr std::size_t kFetchAhead = 4;
    for (std::size_t i = 0; i < overlayItems_.size(); ++i) {
        if (i + kFetchAhead < overlayItems_.size()) {
            // What drawing the item a few ahead reads first: it, its object and its placement.
            const OverlayItem& ahead = overlayItems_[i + kFetchAhead];
            if (ahead.graphic != nullptr)
                PrefetchBytes(ahead.graphic, sizeof(Graphic) + 128);
            else
                PrefetchBytes(ahead.renderer, sizeof(Renderer) + 64);
            PrefetchObject(ahead.gameObject);
            PrefetchObject(ahead.transform);
        }
        const OverlayItem& item = overlayItems_[i];
        builder.SetClip(item.clip, item.clipRect);
        if (item.graphic != nullptr) {
            if (item.graphic->enabled())
                item.graphic->Draw(builder, item.alpha);
        } else if (item.renderer->isActiveAndEnabled()) {
            // Collect receives no alpha, so group fades do not reach renderers, while the clip
            // does.
            item.renderer->Collect(builder);
        }
    }
    // Keeps the last item's clip from applying to whatever the builder receives next.
    builder.SetClip(false);
}

}  // namespace engine
