#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A volume of an object that rays hit and that meets other colliders. It takes the object's
// placement (position, rotation and scale, parents included) and its layer. Only enabled
// colliders of active objects take part.
//
// Trigger events: when two colliders of different objects begin to overlap during a physics step
// and at least one of them is a trigger, every enabled behaviour of each object gets
// OnTriggerEnter(the other collider) once; they meet again only after they have been apart at the
// end of a step. When a collider sits below an object with a Rigidbody, that object's behaviours
// hear of it too. Motion between two steps is swept, so a fast collider meets everything it
// passes over.
class Collider : public Behaviour, private TransformObserver {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // A trigger that only meets other triggers passes through every solid collider without an
    // event, and without the cost of looking at it (a sweeping arm over a field of solid cells
    // that only its triggers answer).
    bool meetsOnlyTriggers() const { return meetsOnlyTriggers_; }
    void SetMeetsOnlyTriggers(bool only) { meetsOnlyTriggers_ = only; }

    // The world-space box around the collider.
    Bounds bounds() const;
    // The Rigidbody on this object or its nearest ancestor with one, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // This collider alone: the closest front hit within maxDistance. A ray that starts inside a
    // box or sphere does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

    // Current world shape (refreshed when the transform or the collider changed).
    const WorldShape& worldShape() const;

protected:
    // Subclasses call this when their size, centre or mesh changes.
    void ShapeChanged();
    virtual WorldShape BuildShape(const Matrix4x4& toWorld, float maxAbsScale,
                                  bool forRays) const = 0;

private:
    friend class PhysicsWorld;

    struct Contact {
        Collider* other;
        long long stamp;
    };

    WorldShape ShapeAt(Vector3 position, Quaternion rotation, Vector3 scale) const;
    void PlacementChanged() override;

    bool isTrigger_ = false;
    bool meetsOnlyTriggers_ = false;
    mutable WorldShape shape_;
    mutable unsigned long long shapeVersion_ = 0;
    mutable bool shapeDirty_ = true;

    // Kept by the physics world between steps.
    PhysicsWorld* physics_ = nullptr;  // the world's physics it is enabled in
    int registryIndex_ = -1;
    Transform* placement_ = nullptr;  // this object's transform, watched while enabled
    int pendingIndex_ = -1;           // in the physics world's list of colliders to sample
    bool changedSinceStep_ = true;
    bool hasStepPose_ = false;
    Vector3 stepPosition_;
    Quaternion stepRotation_;
    Vector3 stepScale_;
    BroadPhaseProxy proxy_;
    std::vector<Contact> contacts_;
    long long queryStamp_ = -1;
    int moveIndex_ = -1;
};

}  // namespace engine
