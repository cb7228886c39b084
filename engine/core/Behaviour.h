#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Collider;

// A component with an enabled flag and the lifecycle hooks the engine calls.
//
// Order: Awake (once, when its object is first active), OnEnable, Start (once, before its
// first Update), then per frame FixedUpdate / Update / LateUpdate; OnDisable when it or its
// object turns off; OnDestroy once when destroyed. A whole scene or template is built first,
// then every Awake/OnEnable runs, then (for scenes) every Start.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer hooks on this object's colliders; up goes to the collider that took the down.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}

private:
    friend class World;
    friend class GameObject;

    enum UpdateKind : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not run since
    bool startQueued_ = false;
    std::uint8_t updateKinds_ = 0;
    int listIndex_[3] = {-1, -1, -1};
};

}  // namespace engine
