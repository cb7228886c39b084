#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/GameEnums.h"

namespace engine {
class GameObject;
}

namespace tessel {

class PlayGridController;

// One plant spot of a field piece. The piece's template places one on every triangle; the
// growth looks of the plant kind are made under `statesParent` when the piece is placed.
class PlantController : public engine::Behaviour {
public:
    int sellPrice = 1;
    // Where the growth looks are made.
    engine::Ref<engine::Transform> statesParent;
    GrowthState currentState = GrowthState::Seed;
    PoolType plantType = PoolType::Wheat;
    // One growth look per state, in growth order.
    std::vector<engine::GameObject*> states;
    // The volume the mill arm touches; off until the plant is activated.
    engine::Ref<engine::Collider> contactCollider;
    float incomeMultiplier = 1.0f;
    PlayGridController* connectedGridController = nullptr;

    GrowthState CurrentState() const { return currentState; }

    // The piece has been placed on `grid` (or rebuilt there): the plant takes the income
    // multiplier of the cell below, starts growing in `state` and shows its look.
    void ActivatePlant(PlayGridController* grid, PoolType type, int price,
                       GrowthState state = GrowthState::Seed);
};

}  // namespace tessel
