/*
 * Adds a trigger sphere at start, so the object reports overlaps without blocking other bodies.
 */
#include "game/grid/GridID.h"

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"

namespace tessel {

void GridID::Start() {
    auto* ball = gameObject()->AddComponent<engine::SphereCollider>();
    ball->SetIsTrigger(true);
    ball->SetRadius(kRadius);
}

}  // namespace tessel
