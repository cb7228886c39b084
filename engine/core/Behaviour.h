#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Collider;

// The per-frame hooks; the world keeps one list per kind of the behaviours that override it.
enum class UpdateKind : std::uint8_t { Update, FixedUpdate, LateUpdate };
constexpr int kUpdateKindCount = 3;
constexpr std::uint8_t UpdateKindBit(UpdateKind kind) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
}
// Kept beside the update kinds: the behaviour's type overrides OnTriggerEnter.
constexpr std::uint8_t kHearsTriggersBit = 1u << 7;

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
    // Its type overrides OnTriggerEnter (the others need not be told of a meeting).
    bool hearsTriggers() const { return (updateKinds_ & kHearsTriggersBit) != 0; }

private:
    friend class World;
    friend class GameObject;

    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not run since
    bool startQueued_ = false;
    int startIndex_ = -1;           // its place in the world's start queue while startQueued_
    std::uint8_t updateKinds_ = 0;  // UpdateKindBit of each hook it overrides, kHearsTriggersBit
    int listIndex_[kUpdateKindCount] = {-1, -1, -1};
};

}  // namespace engine
