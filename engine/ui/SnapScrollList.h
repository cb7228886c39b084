#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A row (or column) of elements that the player drags and that comes to rest with one element
// at the snap point of its own rect (snapPivot: 0 the start edge, 0.5 the centre, 1 the end).
// The elements are the active children of `content`; after adding, removing, showing or hiding
// some, call CollectElements() then ArrangeElements(), which lines them up from the start with
// `spacing` between them and sizes the content to hold them. Put the list on the viewport
// object, with a graphic (it may be transparent) so that drags on empty space reach it, and a
// RectMask to clip the elements that are out of view. Motion uses unscaled time.
class SnapScrollList : public Behaviour, public IDragHandler {
public:
    bool horizontal = true;
    float spacing = 20.0f;
    float padding = 0.0f;  // before the first element
    float snapPivot = 0.5f;
    float snapSpeed = 12.0f;     // how quickly it settles (per second)
    float flickSeconds = 0.12f;  // a release carries on this long at its speed before snapping

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content) { content_ = content; }

    void CollectElements();
    void ArrangeElements();
    int elementCount() const { return static_cast<int>(elements_.size()); }
    RectTransform* element(int index) const;
    // The element at (or moving to) the snap point.
    int currentIndex() const { return target_; }
    void SnapTo(int index, bool animate = true);
    void Next() { SnapTo(target_ + 1); }
    void Previous() { SnapTo(target_ - 1); }
    bool isMoving() const { return moving_ || dragging_; }

    // Raised with the index when the list comes to rest.
    UIEvent<int> onSnapped;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void Update() override;

private:
    float Axis(Vector2 v) const { return horizontal ? v.x : v.y; }
    // Content position along the axis that brings element `index` to the snap point.
    float RestPosition(int index) const;
    float ContentPosition() const;
    void SetContentPosition(float p);
    int NearestIndex(float contentPosition) const;
    float CanvasScale() const;

    Ref<RectTransform> content_;
    std::vector<Ref<RectTransform>> elements_;
    std::vector<float> centers_;  // element centres along the axis, from the content's start
    int target_ = 0;
    bool moving_ = false;
    bool dragging_ = false;
    float velocity_ = 0.0f;
};

}  // namespace engine
