#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"

namespace engine {

class Collider;

// The current world's input state: applies fed events at the start of each frame (Input phase),
// sends the pointer hooks to colliders and raises the finger events (Pointer phase).
class InputSystem : public WorldSystem {
public:
    static InputSystem& Get();

    void OnPhase(FramePhase phase) override;
    SystemOrder Order() const override { return SystemOrder::Input; }
    void OnSceneUnload() override;

    // LiftAll: every pointer down lifts where it is and every held key goes up. PointerCancel:
    // the pointer lifts, taken away by the system rather than let go by the player.
    enum class EventKind {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        KeyDown,
        KeyUp,
        LiftAll
    };
    void Queue(EventKind kind, int pointerId, Vector2 position, std::string key = {});
    void ClearPending() { pending_.clear(); }

    bool primaryDown() const { return primaryDown_; }
    bool primaryHeld() const { return primaryId_ >= 0; }
    bool primaryUp() const { return primaryUp_; }
    bool primaryCancelled() const { return primaryCancelled_; }
    Vector2 pointerPosition() const { return pointerPosition_; }
    // The primary press in progress (or lifting this frame) landed on the interface: the
    // interface has it from press to release and no collider sees it.
    bool primaryOnUI() const { return primaryOnUI_ && (primaryHeld() || primaryUp_); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool KeyHeld(const std::string& name) const { return keysHeld_.count(name) != 0; }
    bool KeyWentDown(const std::string& name) const { return keysDown_.count(name) != 0; }
    bool KeyWentUp(const std::string& name) const { return keysUp_.count(name) != 0; }

    Multicast<const Finger&> fingerDown;
    Multicast<const Finger&> fingerUp;
    std::function<bool(Vector2)> overUIQuery;

private:
    struct Event {
        EventKind kind;
        int pointerId;
        Vector2 position;
        std::string key;
    };
    // Applies one event; false when it has to wait for the next frame.
    bool Apply(const Event& e);
    void ApplyPending();
    void SendPointerHooks();
    void RaiseFingerEvents();
    Touch* FindTouch(int id);

    std::vector<Event> pending_;
    std::vector<Touch> touches_;
    int primaryId_ = -1;
    bool primaryDown_ = false;
    bool primaryUp_ = false;
    bool primaryCancelled_ = false;
    Vector2 pointerPosition_;
    std::set<std::string> keysHeld_, keysDown_, keysUp_;
    Ref<Collider> pressed_;
    bool primaryOnUI_ = false;
    std::vector<std::pair<bool, Finger>> fingerEvents_;  // (down?, finger) of this frame
};

}  // namespace engine
