/*
 * Derives an element's rectangle from its parent and keeps two forms of its position in step: the
 * anchored one and the Transform's local one. Sync decides which is current by comparing against
 * the last local position and parent rect seen, and Apply writes the anchored form out. Setters
 * that change anchors or pivot must Sync first, so that a pending Transform move is read with the
 * old reference point.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Looks at the direct parent and no higher, so a plain object in between leaves the element with
// an empty parent rect.
RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = parentRect();
    return parent != nullptr ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (root_) {
        size = rootSize_;
    } else {
        Rect p = ParentRect();
        // With anchors 0 and 1 in a parent 400 wide, a sizeDelta of -20 gives a width of 380.
        size.x += p.width * (anchorMax_.x - anchorMin_.x);
        size.y += p.height * (anchorMax_.y - anchorMin_.y);
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ReferencePoint(const Rect& p) const {
    // Anchors 0 and 0.5 with pivot 0.5 blend to 0.25; in a parent from -200 to 200 that is x =
    // -100. Unclamped, because a pivot may lie outside its rect.
    Vector2 anchor{Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                   Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {p.x + p.width * anchor.x, p.y + p.height * anchor.y};
}

void RectTransform::Sync() const {
    if (root_)
        return;
    Rect parent = ParentRect();
    Vector3 local = transform()->localPosition();
    if (!synced_ || !(local == lastLocal_)) {
        // First look, or the Transform was moved: it is the truth.
        Vector2 ref = ReferencePoint(parent);
        // A local x of 130 with the reference at 100 reads back as 30. If the parent changed too,
        // the move wins and is measured against the new parent rect.
        anchored_ = {local.x - ref.x, local.y - ref.y, local.z};
        lastLocal_ = local;
        lastParent_ = parent;
        synced_ = true;
    } else if (!(parent == lastParent_)) {
        // An element anchored to the right edge of a centred parent moves by 100 when the parent
        // widens from 400 to 600.
        Apply(anchored_);
    }
}

void RectTransform::Apply(Vector3 anchored) const {
    Rect parent = ParentRect();
    Vector2 ref = ReferencePoint(parent);
    anchored_ = anchored;
    Vector3 local{ref.x + anchored.x, ref.y + anchored.y, anchored.z};
    transform()->SetLocalPosition(local);
    // Read back from the Transform, so that the next Sync compares like with like and does not
    // mistake this write for an outside move.
    lastLocal_ = transform()->localPosition();
    lastParent_ = parent;
    synced_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return {anchored_.x, anchored_.y};
}

Vector3 RectTransform::anchoredPosition3D() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Sync();
    Apply({p.x, p.y, anchored_.z});
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
    Sync();
    Apply(p);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    // The anchored position is kept, so the element itself shifts along with its reference point.
    anchorMin_ = v;
    Apply(anchored_);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Apply(anchored_);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply(anchored_);
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Apply(anchored_);
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1.0f - pivot_.x), a.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves one corner while the opposite one stays. At position 10, size 100 and pivot 0.5, the
    // offsets are -40 and 60; setting the lower to -20 gives size 80 and position 20, and the
    // upper is still 60.
    Vector2 offset = v - offsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    Vector2 a = anchoredPosition();
    SetAnchoredPosition({a.x + offset.x * (1.0f - pivot_.x), a.y + offset.y * (1.0f - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    Vector2 a = anchoredPosition();
    SetAnchoredPosition({a.x + offset.x * pivot_.x, a.y + offset.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // Needs no Apply, since the reference point does not depend on the element's own size.
    Rect p = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - p.height * (anchorMax_.y - anchorMin_.y);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    // Does not Sync, so after a change of the parent's rect the element must be synced before its
    // corners are right.
    const Matrix4x4& m = transform()->localToWorldMatrix();
    return {
        m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
        m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
}

void RectTransform::SetAsRoot(Vector2 size) {
    root_ = true;
    rootSize_ = size;
    pivot_ = {0.5f, 0.5f};
}

}  // namespace engine
