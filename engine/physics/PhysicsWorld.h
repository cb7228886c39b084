#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/Geometry.h"

namespace engine {

class Behaviour;
class Collider;
class Transform;

// The world's enabled colliders and their trigger contacts. Trigger detection runs once per
// physics step, after FixedUpdate and the physics-step tweens.
class PhysicsWorld : public WorldSystem {
public:
    // The current world's physics, or nullptr when no collider was ever enabled in it.
    static PhysicsWorld* Find();

    void OnPhase(FramePhase phase) override;
    SystemOrder Order() const override { return SystemOrder::Physics; }

    void Add(Collider* collider);
    void Remove(Collider* collider);
    // A collider's trigger flag, shape or placement changed: it is looked at again in the next
    // step.
    void Changed(Collider* collider);
    // In the order they were enabled (a removal moves the last one into the gap).
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // One physics step of trigger detection and the OnTriggerEnter calls it brings.
    void DetectTriggers();

private:
    struct Moved {
        Collider* collider;
        Bounds swept;
        int firstSample;
        int sampleCount;
        bool hadPose;
        Vector3 position, scale;
        Quaternion rotation;
    };
    struct Meeting {
        Ref<Collider> a, b;
    };

    void Sample(Collider* c);
    void Evaluate(int movedIndex, Collider* other);
    const WorldShape& SampleOf(const Moved& m, int k, int n, WorldShape& scratch) const;
    static void AddContact(Collider* a, Collider* b, long long stamp);
    static void DropContact(Collider* a, Collider* b);
    void Deliver(Collider* self, Collider* other);

    std::vector<Collider*> colliders_;
    // The colliders to look at in the next step: those added, changed or moved since their
    // last sample (their transforms tell them), so that the colliders standing still, most of
    // them, are not read at all. A removed collider leaves a hole.
    std::vector<Collider*> pending_;
    std::vector<Collider*> sampling_;
    BroadPhaseGrid grid_;
    long long step_ = 0;
    long long queryStamp_ = 0;
    std::vector<Moved> moved_;
    std::vector<WorldShape> samples_;
    std::vector<Bounds> sampleBounds_;  // the box of each of samples_
    std::vector<Meeting> meetings_;
    std::vector<Ref<Behaviour>> recipients_;
    WorldShape scratchA_, scratchB_;
};

}  // namespace engine
