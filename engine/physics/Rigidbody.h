#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {

// Marks an object as one body: trigger events of colliders on its children are also delivered
// to the behaviours of the body's object. A body that is not kinematic moves by its velocity
// every physics step; no force acts on it (gravity is not simulated), so it keeps its velocity
// until something sets another.
class Rigidbody : public Behaviour {
public:
    bool isKinematic = false;
    bool useGravity = true;
    Vector3 velocity;

    void FixedUpdate() override;
};

}  // namespace engine
