/*
 * Moves a strip of content so that one element's centre rests at the snap point. ArrangeElements()
 * turns element sizes into centers_, and RestPosition() turns a centre into the content position
 * that the snapping and easing work with. A drag moves the content directly, its release chooses
 * target_, and Update() then eases towards it and raises onSnapped. Until ArrangeElements() has
 * filled centers_, SnapTo() does nothing.
 */
#include "engine/ui/SnapScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

RectTransform* SnapScrollList::element(int index) const {
    if (index < 0 || index >= elementCount())
        return nullptr;
    return elements_[index].get();
}

void SnapScrollList::CollectElements() {
    elements_.clear();
    RectTransform* c = content_.get();
    if (c == nullptr)
        return;
    for (Transform* child : c->transform()->children()) {
        if (!child->gameObject()->activeSelf())
            continue;
        if (RectTransform* rt = child->GetComponent<RectTransform>())
            elements_.push_back(rt);
    }
}

void SnapScrollList::ArrangeElements() {
    RectTransform* c = content_.get();
    if (c == nullptr)
        return;
    centers_.clear();
    // Content pinned to the start edge of the viewport.
    if (horizontal) {
        c->SetAnchors({0, 0}, {0, 1});
        c->SetPivot({0, 0.5f});
    } else {
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
    }
    // With padding 10, spacing 20 and two elements of 100, the centres are 60 and 180 and `along`
    // ends at 250. The length is then 250 - 20 + 10 = 240, which takes back the last gap and adds
    // padding at the end.
    float along = padding;
    for (const Ref<RectTransform>& ref : elements_) {
        RectTransform* e = ref.get();
        if (e == nullptr)
            continue;
        float size = horizontal ? e->rect().width : e->rect().height;
        float center = along + size * 0.5f;
        if (horizontal) {
            e->SetAnchors({0, 0.5f}, {0, 0.5f});
            e->SetPivot({0.5f, 0.5f});
            e->SetAnchoredPosition({center, 0});
        } else {
            e->SetAnchors({0.5f, 1}, {0.5f, 1});
            e->SetPivot({0.5f, 0.5f});
            e->SetAnchoredPosition({0, -center});
        }
        centers_.push_back(center);
        along += size + spacing;
    }
    float length = std::max(0.0f, along - spacing + padding);
    if (horizontal)
        c->SetSizeDelta({length, 0});
    else
        c->SetSizeDelta({0, length});
    // The list may have shrunk since the last arrangement, so the old target is brought back into
    // range before the content jumps to it.
    target_ = std::clamp(target_, 0, std::max(0, elementCount() - 1));
    SnapTo(target_, false);
}

float SnapScrollList::RestPosition(int index) const {
    if (centers_.empty())
        return 0.0f;
    index = std::clamp(index, 0, static_cast<int>(centers_.size()) - 1);
    RectTransform* self = GetComponent<RectTransform>();
    float view = self != nullptr ? (horizontal ? self->rect().width : self->rect().height) : 0.0f;
    float snap = view * snapPivot;
    // In a view of 400 with snapPivot 0.5, a centre at 60 needs x = 200 - 60 = 140. Vertical
    // content hangs from the top with y pointing up, so the sign turns round and the same centre
    // needs y = -140.
    return horizontal ? snap - centers_[index] : centers_[index] - snap;
}

float SnapScrollList::ContentPosition() const {
    RectTransform* c = content_.get();
    return c != nullptr ? Axis(c->anchoredPosition()) : 0.0f;
}

void SnapScrollList::SetContentPosition(float p) {
    RectTransform* c = content_.get();
    if (c == nullptr)
        return;
    Vector2 a = c->anchoredPosition();
    c->SetAnchoredPosition(horizontal ? Vector2{p, a.y} : Vector2{a.x, p});
}

int SnapScrollList::NearestIndex(float position) const {
    int best = 0;
    float bestDistance = 1e30f;
    for (int i = 0; i < static_cast<int>(centers_.size()); ++i) {
        float d = std::fabs(RestPosition(i) - position);
        // The strict comparison gives a tie to the lower index.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

float SnapScrollList::CanvasScale() const {
    RectTransform* c = content_.get();
    Transform* parent = c != nullptr ? c->transform()->parent() : nullptr;
    float s =
        parent != nullptr ? (horizontal ? parent->lossyScale().x : parent->lossyScale().y) : 1.0f;
    // OnDrag() divides by this, so a scale near zero is replaced by 1.
    return std::fabs(s) > 1e-6f ? s : 1.0f;
}

void SnapScrollList::SnapTo(int index, bool animate) {
    if (centers_.empty())
        return;
    target_ = std::clamp(index, 0, static_cast<int>(centers_.size()) - 1);
    if (animate) {
        // Only the flag is set here; Update() does the moving and raises onSnapped. The immediate
        // path below raises no event.
        moving_ = true;
        return;
    }
    SetContentPosition(RestPosition(target_));
    moving_ = false;
}

void SnapScrollList::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    moving_ = false;
    velocity_ = 0.0f;
}

void SnapScrollList::OnDrag(PointerEventData& data) {
    float delta = Axis(data.delta) / CanvasScale();
    SetContentPosition(ContentPosition() + delta);
    float dt = Time::unscaledDeltaTime();
    // A frame of zero length would divide by zero. Averaging with the previous speed evens out
    // jerky pointer steps.
    if (dt > 0.0f)
        velocity_ = Mathf::Lerp(velocity_, delta / dt, 0.5f);
}

void SnapScrollList::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    // With rest positions 140 and 20, a release at 100 moving at -500 per second projects to 100 -
    // 60 = 40, so index 1 wins although index 0 is nearer now.
    SnapTo(NearestIndex(ContentPosition() + velocity_ * flickSeconds));
}

void SnapScrollList::Update() {
    if (dragging_) {
        // Holding still takes the swing out of the release.
        velocity_ *= std::exp(-12.0f * Time::unscaledDeltaTime());
        return;
    }
    if (!moving_)
        return;
    float goal = RestPosition(target_);
    float now = ContentPosition();
    // The exponential makes the easing independent of frame rate: at snapSpeed 12 and 1/60 s it
    // covers about 18% of the remaining distance.
    float k = 1.0f - std::exp(-snapSpeed * Time::unscaledDeltaTime());
    float next = now + (goal - now) * k;
    // Easing alone only creeps closer, so the last half unit is jumped to let the motion end.
    if (std::fabs(goal - next) < 0.5f) {
        next = goal;
        moving_ = false;
    }
    SetContentPosition(next);
    if (!moving_)
        onSnapped.Invoke(target_);
}

}  // namespace engine
