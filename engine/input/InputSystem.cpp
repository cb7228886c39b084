/*
 * Turns fed pointer and key events into the state that game code reads during one frame. InputFeed
 * puts events in the current world's queue; the Input phase applies them in order until one has to
 * wait, and that one and those behind it stay for the next frame. The Pointer phase then works
 * from the result: it sends the mouse hooks for the primary pointer and raises the finger events
 * gathered while applying. The Input getters read the same state, so the one-frame flags hold from
 * one Input phase to the next.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Key names are lowered both when queued and when asked for, so "Escape" and "escape" are one key.
// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF.
std::string LowerCase(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void SendToObject(Collider* collider, void (Behaviour::*hook)()) {
    if (collider == nullptr)
        return;
    // The behaviours are collected before any hook runs, because a hook may change the object's
    // components and so upset a loop over the live list. The check before each call skips one that
    // an earlier hook destroyed or disabled.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& component : collider->gameObject()->components()) {
        if (auto* b = dynamic_cast<Behaviour*>(component.get()))
            targets.emplace_back(b);
    }
    for (const Ref<Behaviour>& ref : targets) {
        Behaviour* b = ref.get();
        if (b != nullptr && b->isActiveAndEnabled())
            (b->*hook)();
    }
}

}  // namespace

InputSystem& InputSystem::Get() {
    return World::Current().System<InputSystem>();
}

void InputSystem::Queue(EventKind kind, int pointerId, Vector2 position, std::string key) {
    pending_.push_back({kind, pointerId, position, LowerCase(key)});
}

// Also finds a pointer lifted this frame, which Apply has to tell from one that is gone. The
// result points into touches_, so it must not be kept past a push_back or an erase.
Touch* InputSystem::FindTouch(int id) {
    for (Touch& t : touches_) {
        if (t.fingerId == id)
            return &t;
    }
    return nullptr;
}

// Forgets the pressed collider, so a press that began in the old scene sends it no more drag or up
// hooks. Touches and held keys stay, so a finger still down carries on as down.
void InputSystem::OnSceneUnload() {
    pressed_.reset();
    primaryOnUI_ = false;
}

void InputSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) {
        ApplyPending();
    } else if (phase == FramePhase::Pointer) {
        SendPointerHooks();
        RaiseFingerEvents();
    }
}

void InputSystem::ApplyPending() {
    // Last frame's lifted pointers go; the rest stand still until told otherwise.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    // These hold for one frame; primaryId_ and keysHeld_ carry over.
    primaryDown_ = primaryUp_ = primaryCancelled_ = false;
    keysDown_.clear();
    keysUp_.clear();
    std::size_t applied = 0;
    // A press and a lift of one pointer queued together take two frames: the first applies the
    // press and refuses the lift, the second applies the lift. Stopping at the first refusal keeps
    // later events from overtaking it.
    while (applied < pending_.size() && Apply(pending_[applied]))
        ++applied;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool InputSystem::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::PointerDown: {
            Touch* t = FindTouch(e.pointerId);
            if (t != nullptr && t->phase == TouchPhase::Ended)
                return false;    // lifted this frame
            if (t != nullptr) {  // already down: take it as a move
                return Apply({EventKind::PointerMove, e.pointerId, e.position, {}});
            }
            // The primary pointer lifted this frame: a new one starts next frame, so that no
            // frame has both a press and a release of the primary pointer.
            if (primaryId_ < 0 && primaryUp_)
                return false;
            Touch touch;
            touch.fingerId = e.pointerId;
            touch.position = touch.startPosition = e.position;
            touch.phase = TouchPhase::Began;
            touch.startedOverUI = overUIQuery && overUIQuery(e.position);
            touches_.push_back(touch);
            // With no primary pointer the new one takes the role. A second finger stays a plain
            // touch and is not promoted when the primary lifts first.
            if (primaryId_ < 0) {
                primaryId_ = e.pointerId;
                primaryDown_ = true;
                primaryOnUI_ = false;  // decided in the pointer phase
                pointerPosition_ = e.position;
            }
            fingerEvents_.push_back(
                {true, {touch.fingerId, touch.position, touch.startPosition, touch.startedOverUI}});
            return true;
        }
        case EventKind::PointerMove: {
            Touch* t = FindTouch(e.pointerId);
            if (t == nullptr) {  // hovering
                if (primaryId_ < 0)
                    pointerPosition_ = e.position;
                return true;
            }
            if (t->phase == TouchPhase::Ended)
                return false;
            // Several moves in one frame add up: from (10, 10) to (15, 10) and then (18, 12) gives
            // (5, 0) + (3, 2) = (8, 2), the whole way travelled in the frame.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A touch that began this frame stays Began, so that readers see the press and a lift
            // is held back.
            if (t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
            if (e.pointerId == primaryId_)
                pointerPosition_ = e.position;
            return true;
        }
        case EventKind::PointerUp:
        case EventKind::PointerCancel: {
            Touch* t = FindTouch(e.pointerId);
            if (t == nullptr)
                return true;
            // A press must be visible for a frame before its lift. A second lift of a pointer that
            // is already Ended waits too, then finds the touch erased in the next frame and is
            // dropped.
            if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended)
                return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            if (e.pointerId == primaryId_) {
                primaryId_ = -1;
                primaryUp_ = true;
                // A cancel sets both flags, so OnMouseUp is still sent for it.
                primaryCancelled_ = e.kind == EventKind::PointerCancel;
                pointerPosition_ = e.position;
            }
            fingerEvents_.push_back(
                {false, {t->fingerId, t->position, t->startPosition, t->startedOverUI}});
            return true;
        }
        case EventKind::LiftAll: {
            // Pointers that went down this frame lift in the next one, like any release.
            for (const Touch& t : touches_) {
                if (t.phase == TouchPhase::Began)
                    return false;
            }
            std::vector<int> down;
            for (const Touch& t : touches_) {
                if (t.phase != TouchPhase::Ended)
                    down.push_back(t.fingerId);
            }
            // The touches left here are Stationary or Moved, which PointerUp accepts at once, so
            // the result needs no check. Passing each touch its own position leaves its delta
            // unchanged.
            for (int id : down)
                Apply({EventKind::PointerUp, id, FindTouch(id)->position, {}});
            for (const std::string& key : keysHeld_)
                keysUp_.insert(key);
            keysHeld_.clear();
            return true;
        }
        case EventKind::KeyDown:
            // A key released this frame goes down again in the next one, so the two edges are not
            // mixed.
            if (keysUp_.count(e.key) != 0)
                return false;
            // A repeated KeyDown for a held key inserts nothing and so does not report a second
            // press.
            if (keysHeld_.insert(e.key).second)
                keysDown_.insert(e.key);
            return true;
        case EventKind::KeyUp:
            if (keysDown_.count(e.key) != 0)
                return false;
            // A release of a key that is not held is ignored.
            if (keysHeld_.erase(e.key) != 0)
                keysUp_.insert(e.key);
            return true;
    }
    return true;
}

void InputSystem::SendPointerHooks() {
    if (primaryDown_) {
        pressed_.reset();
        // A press on anything of the interface that takes touches (a button, a panel's veil, an
        // advertisement) is the interface's for the whole press: the world under it never hears
        // of it, not even when the interface is gone by the time the finger lifts.
        primaryOnUI_ = overUIQuery && overUIQuery(pointerPosition_);
        Camera* camera = primaryOnUI_ ? nullptr : Camera::main();
        if (camera != nullptr) {
            Ray ray = camera->ScreenPointToRay(Vector3(pointerPosition_));
            RaycastHit hit;
            float reach = camera->farClipPlane - camera->nearClipPlane;
            // A layer must be in both masks to be hit, so the press passes through colliders that
            // the camera's mask leaves out.
            if (Physics::Raycast(ray, hit, reach,
                                 camera->cullingMask & Physics::DefaultRaycastLayers)) {
                pressed_ = hit.collider;
                SendToObject(hit.collider, &Behaviour::OnMouseDown);
            }
        }
    } else if (primaryHeld()) {
        // Sent in each frame of the hold after the press frame, moved or not. With pressed_ empty,
        // as after a press on the interface or on nothing, no one is told.
        SendToObject(pressed_.get(), &Behaviour::OnMouseDrag);
    }
    if (primaryUp_) {
        // The release goes to the collider that took the press, wherever the pointer is now.
        // pressed_ is emptied first, so it is already clear while the hooks run.
        Collider* pressed = pressed_.get();
        pressed_.reset();
        SendToObject(pressed, &Behaviour::OnMouseUp);
    }
}

void InputSystem::RaiseFingerEvents() {
    if (fingerEvents_.empty())
        return;
    // Swapping the list out leaves fingerEvents_ empty for the next frame before any handler runs,
    // and the loop walks a list that handlers cannot reach.
    std::vector<std::pair<bool, Finger>> events;
    events.swap(fingerEvents_);
    for (const auto& [down, finger] : events)
        (down ? fingerDown : fingerUp).Raise(finger);
}

// ---------------------------------------------------------------- Input and InputFeed

bool Input::GetMouseButtonDown(int button) {
    // Pointers act as button 0; any other button reads as false.
    return button == 0 && InputSystem::Get().primaryDown();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && InputSystem::Get().primaryHeld();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && InputSystem::Get().primaryUp();
}
bool Input::GetMouseButtonCancelled() {
    return InputSystem::Get().primaryCancelled();
}
Vector3 Input::mousePosition() {
    return Vector3(InputSystem::Get().pointerPosition());
}
int Input::touchCount() {
    // Counts touches that lifted this frame too, since they stay listed as Ended until the next
    // Input phase.
    return static_cast<int>(InputSystem::Get().touches().size());
}
// The index is a place in the list, not a finger id, and shifts down when an earlier touch is
// erased. Out of range gives a default Touch.
Touch Input::GetTouch(int index) {
    const auto& touches = InputSystem::Get().touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        return {};
    return touches[index];
}
bool Input::GetKey(std::string_view name) {
    return InputSystem::Get().KeyHeld(LowerCase(name));
}
bool Input::GetKeyDown(std::string_view name) {
    return InputSystem::Get().KeyWentDown(LowerCase(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return InputSystem::Get().KeyWentUp(LowerCase(name));
}
Multicast<const Finger&>& Input::fingerDown() {
    return InputSystem::Get().fingerDown;
}
Multicast<const Finger&>& Input::fingerUp() {
    return InputSystem::Get().fingerUp;
}
void Input::SetOverUIQuery(std::function<bool(Vector2)> query) {
    InputSystem::Get().overUIQuery = std::move(query);
}
// Settled in the Pointer phase: during the Input phase of the press frame it is still false.
bool Input::PressTakenByUI() {
    return InputSystem::Get().primaryOnUI();
}
// Asks about the point now, whatever the press in progress began on; false when no query is set.
bool Input::IsOverUI(Vector2 screen) {
    const auto& query = InputSystem::Get().overUIQuery;
    return query && query(screen);
}

void InputFeed::PointerDown(int id, Vector2 p) {
    InputSystem::Get().Queue(InputSystem::EventKind::PointerDown, id, p);
}
void InputFeed::PointerMove(int id, Vector2 p) {
    InputSystem::Get().Queue(InputSystem::EventKind::PointerMove, id, p);
}
void InputFeed::PointerUp(int id, Vector2 p) {
    InputSystem::Get().Queue(InputSystem::EventKind::PointerUp, id, p);
}
void InputFeed::PointerCancel(int id, Vector2 p) {
    InputSystem::Get().Queue(InputSystem::EventKind::PointerCancel, id, p);
}
void InputFeed::KeyDown(std::string_view name) {
    InputSystem::Get().Queue(InputSystem::EventKind::KeyDown, 0, {}, std::string(name));
}
void InputFeed::KeyUp(std::string_view name) {
    InputSystem::Get().Queue(InputSystem::EventKind::KeyUp, 0, {}, std::string(name));
}
void InputFeed::LiftAll() {
    InputSystem::Get().Queue(InputSystem::EventKind::LiftAll, 0, {});
}
// Drops events not yet applied and leaves the applied state alone, so a pointer whose lift was
// still queued stays down.
void InputFeed::ClearPending() {
    InputSystem::Get().ClearPending();
}

}  // namespace engine
