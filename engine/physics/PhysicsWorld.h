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
    // A collider's trigger flag or shape changed: it is looked at again in the next step.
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
    // Beside each of colliders_, what the step looks at to tell whether it moved: its
    // transform and the transform's version when it was sampled (kUnsampled when it changed
    // otherwise or has no pose yet). Most colliders stand still; this keeps the look at them
    // to one read of their transform.
    struct Polled {
        const Transform* placement;
        unsigned long long stepVersion;
    };
    static constexpr unsigned long long kUnsampled = ~0ull;
    std::vector<Polled> polled_;
    BroadPhaseGrid grid_;
    long long step_ = 0;
    long long queryStamp_ = 0;
    std::vector<Moved> moved_;
    std::vector<WorldShape> samples_;
    std::vector<Meeting> meetings_;
    std::vector<Ref<Behaviour>> recipients_;
    WorldShape scratchA_, scratchB_;
};

}  // namespace engine
