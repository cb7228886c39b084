/*
 * Advances a non-kinematic body by velocity times the fixed step; zero velocity leaves its
 * transform untouched.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Rigidbody::FixedUpdate() {
    if (isKinematic || velocity == Vector3::zero())
        return;
    transform()->SetPosition(transform()->position() + velocity * Time::fixedDeltaTime());
}

}  // namespace engine
