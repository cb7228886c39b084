#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Rectangle layout of a user-interface element, on top of its object's Transform.
//
// The element's rectangle is placed inside its parent's rectangle by two anchors (normalized
// points of the parent rect; equal anchors pin a point, different ones stretch), its size is the
// anchors' span plus `sizeDelta`, and its `pivot` (normalized point of its own rect) sits at
// `anchoredPosition` from the anchor reference point (the anchors blended by the pivot). The
// Transform's local position is that pivot point in the parent's space, so moving the Transform
// (tweens, the game) moves the element, and anchoredPosition reads back the move. When the
// parent's rect changes size (another screen), the element keeps its anchoredPosition.
// Rotation and scale are the Transform's; the canvas scales the whole tree to the screen.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 p);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Makes the size along `axis` equal `size` whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own space, relative to the pivot.
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    // Root of a canvas: a fixed rect of `size` centred on its pivot, parent ignored.
    void SetAsRoot(Vector2 size);
    bool isRoot() const { return root_; }
    // Re-applies the anchored position if the parent's rect changed. Layout calls it top-down.
    void Sync() const;

    // The parent's rect in the parent's space (zero size when there is no parent element).
    Rect ParentRect() const;
    RectTransform* parentRect() const;

private:
    Vector2 ReferencePoint(const Rect& parent) const;
    void Apply(Vector3 anchored) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    bool root_ = false;
    Vector2 rootSize_;
    mutable bool synced_ = false;
    mutable Vector3 anchored_;
    mutable Vector3 lastLocal_;
    mutable Rect lastParent_;
};

}  // namespace engine
