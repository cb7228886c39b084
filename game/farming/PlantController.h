#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/GameEnums.h"

namespace tessel {

// One plant spot of a field piece. The piece's template places one on every triangle; the
// growth looks of the plant kind are made under `statesParent` when the piece is placed.
class PlantController : public engine::Behaviour {
public:
    int sellPrice = 1;
    // Where the growth looks are made.
    engine::Ref<engine::Transform> statesParent;
    GrowthState currentState = GrowthState::Seed;
    PoolType plantType = PoolType::Wheat;
    // The volume the mill arm touches; off until the plant is activated.
    engine::Ref<engine::Collider> contactCollider;
    float incomeMultiplier = 1.0f;
};

}  // namespace tessel
