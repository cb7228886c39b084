#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/GameEnums.h"
#include "game/farming/IPlant.h"

namespace tessel {

class PlayGridController;

// One plant spot of a field piece. The piece's template places one on every triangle; the
// growth looks of the plant kind are made under `statesParent` when the piece is placed. The
// plant grows one step each time the mill arm sweeps it in the plant's own state; the step from
// harvest back to seed is the harvest, which throws out a crop that turns into money.
class PlantController : public engine::Behaviour, public IPlant {
public:
    // Money one harvest yields before the cell's multiplier; 1 until the plant is activated.
    int sellPrice = 1;
    // Where the growth looks are made.
    engine::Ref<engine::Transform> statesParent;
    GrowthState currentState = GrowthState::Seed;
    PoolType plantType = PoolType::Wheat;
    // One growth look per state, index = the state's value.
    std::vector<engine::Ref<engine::GameObject>> states;
    // The volume the mill arm touches; off until the plant is activated.
    engine::Ref<engine::Collider> contactCollider;
    // The income multiplier of the cell under the plant; 1 until one is found.
    float incomeMultiplier = 1.0f;
    PlayGridController* connectedGridController = nullptr;

    GrowthState CurrentState() const { return currentState; }
    void SetCurrentState(GrowthState state) { currentState = state; }

    // The plant's piece was placed (state Seed) or made again from saved or upgraded data.
    void ActivatePlant(PlayGridController* grid, PoolType type, int price,
                       GrowthState state = GrowthState::Seed);
    void OnPlantInteract(GrowthState millState) override;

    void UpgradeGrowthState();
    // Shows the look of the current state popping in; a plant back at Seed is harvested.
    void SetActiveState(bool fieldChanged = false);
    void Harvested();
    // The multiplier of the grid cell straight below, if one is there.
    void SetPlantMultiplier();

    // How long the look of a new state takes to pop in.
    static constexpr float kGrowSeconds = 1.5f;
    static constexpr float kChangedGrowSeconds = 0.5f;
};

}  // namespace tessel
