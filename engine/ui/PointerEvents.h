#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// What the event system knows about the pointer when it calls a handler. Screen pixels, origin
// bottom-left.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;                  // moved since the last call
    GameObject* pressed = nullptr;  // the object that took the press
    bool dragging = false;
};

// Components on (or above) a user-interface element implement these to hear the pointer. The
// event system looks from the topmost raycast target under the pointer up through its parents
// for the first enabled component with the interface.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// A press and release over the same element, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Drags start once the pointer moved past the drag threshold from where it went down; the
// element that took the press then gets its pointer-up at once and no click.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& /*data*/) {}
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual void OnEndDrag(PointerEventData& /*data*/) {}
};

}  // namespace engine
