#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Behaviour;
class GameObject;

// Sends the primary pointer to user-interface elements (presses, releases, clicks, drags) and
// answers whether the pointer is over one. A press is either the interface's or the world's,
// decided once where it lands (see Input): one that lands on a raycast target goes to the
// interface from press to release and no collider's pointer hook sees it; one that lands
// elsewhere goes to the colliders and never to the interface. Created with the first canvas of
// a world; runs in the pointer phase, after the collider hooks.
class EventSystem : public WorldSystem {
public:
    EventSystem();
    ~EventSystem() override;

    // The current world's event system (created on first use).
    static EventSystem& current();
    // Whether any raycast target lies under the current pointer position.
    static bool IsPointerOverUI();
    bool IsPointerOverUI(Vector2 screenPoint);
    std::vector<UIRaycastHit> RaycastAll(Vector2 screenPoint);
    // The object under the pointer that took the current press, if any.
    GameObject* pressedObject() const;

    // Pixels the pointer must move from its press before a drag starts.
    float dragThreshold = 10.0f;

    // One frame of pointer handling (the pointer phase calls it with the input state).
    void Process(bool down, bool held, bool up, Vector2 position);

    void OnPhase(FramePhase phase) override;
    SystemOrder Order() const override { return SystemOrder::UIPointer; }
    void OnSceneUnload() override;

private:
    // Forgets the press in progress and every handler it picked.
    void EndPress();
    template <class H>
    static Behaviour* FindHandler(GameObject* from);
    GameObject* TopObject(Vector2 screenPoint);

    Ref<Behaviour> downHandler_;
    Ref<Behaviour> upHandler_;
    Ref<Behaviour> clickHandler_;
    Ref<Behaviour> dragHandler_;
    Ref<GameObject> pressed_;
    bool pressActive_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
};

}  // namespace engine
