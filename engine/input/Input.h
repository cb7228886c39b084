#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Multicast.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger (or the mouse) on the screen during this frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // moved since the last frame
    Vector2 startPosition;  // where it went down
    TouchPhase phase = TouchPhase::Began;
    bool startedOverUI = false;
};

// A finger going down or lifting, as the finger events report it.
struct Finger {
    int fingerId = 0;
    Vector2 screenPosition;
    Vector2 startScreenPosition;
    bool startedOverUI = false;
};

// The player's pointer, fingers and keys as they stand in the current frame. Screen positions
// are pixels with the origin at the BOTTOM-LEFT corner, y up.
//
// The mouse and every finger are pointers; the primary pointer (mouse button 0) is the one that
// went down while no other was down, until it lifts. Presses, moves and releases arrive through
// InputFeed and are applied at the start of the frame, so "down" and "up" each last exactly one
// frame and a press is always seen for at least one frame before its release.
//
// Pointer hooks: the primary pointer's press is cast through the main camera (against its
// culling mask, triggers included); the hit collider's object gets OnMouseDown, then OnMouseDrag
// every following frame it stays held, and OnMouseUp when it lifts, wherever the pointer is then.
// A press that lands on an element of the interface that takes touches belongs to the interface
// from press to release: no collider gets any hook for it (PressTakenByUI() says so), and a
// press the world took is never handed to the interface. Finger events go out after the pointer
// hooks of the same frame.
struct Input {
    // Only button 0 (the primary pointer) exists; other buttons always read false.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);  // held, the frame it went down included
    static bool GetMouseButtonUp(int button);
    // The primary pointer's lift this frame (GetMouseButtonUp) was a touch the system took away
    // (a call coming in, a gesture of the system), not a finger let go: what it held goes back.
    static bool GetMouseButtonCancelled();
    // The primary pointer's position (or the last position any pointer had), z = 0.
    static Vector3 mousePosition();

    // Pointers down this frame, in the order they went down; those that lifted this frame are
    // listed once more with phase Ended.
    static int touchCount();
    static Touch GetTouch(int index);

    // Keys by lower-case name: "escape", "space", "return", "a", "left", ...
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    // Every finger (or mouse press) going down and lifting, in the current world.
    static Multicast<const Finger&>& fingerDown();
    static Multicast<const Finger&>& fingerUp();

    // The interface layer tells input where its elements are, so that drags that begin on a
    // button do not pan the camera. Without a query nothing is over the interface.
    static void SetOverUIQuery(std::function<bool(Vector2 screen)> query);
    static bool IsOverUI(Vector2 screen);
    // Whether the primary press in progress (or lifting this frame) landed on the interface.
    static bool PressTakenByUI();
};

// Where the window backend and simulated input hand over raw events, between frames or during
// the input phase. Positions are pixels with the origin at the BOTTOM-LEFT corner (a backend
// whose events count from the top flips y: height - y). Pointer 0 is the mouse's left button;
// fingers use any other ids.
struct InputFeed {
    static void PointerDown(int pointerId, Vector2 position);
    static void PointerMove(int pointerId, Vector2 position);
    static void PointerUp(int pointerId, Vector2 position);
    // A pointer taken away by the system: it lifts, and the lift reads as cancelled.
    static void PointerCancel(int pointerId, Vector2 position);
    static void KeyDown(std::string_view name);
    static void KeyUp(std::string_view name);
    // Every pointer down lifts where it is and every held key goes up, as when the window loses
    // the focus in the middle of a press.
    static void LiftAll();
    // Drops events not yet applied.
    static void ClearPending();
};

}  // namespace engine
