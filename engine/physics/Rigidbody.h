#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks an object as one body: trigger events of colliders on its children are also delivered
// to the behaviours of the body's object. Nothing is simulated; bodies move only when their
// transforms are moved.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
};

}  // namespace engine
