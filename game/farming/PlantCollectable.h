#pragma once

#include "engine/routine/RoutineScheduler.h"
#include "game/core/ClickableObject.h"
#include "game/core/GameEnums.h"
#include "game/core/IPooledObject.h"

namespace tessel {

class PlayGridController;

// The crop a harvested plant throws out; it lives in the pool of its plant kind. Once it has
// hopped out it turns into a coin flying to the counter and goes back to its pool.
class PlantCollectable : public ClickableObject, public IPooledObject {
public:
    // The pool this collectable belongs to.
    PoolType type = PoolType::Wheat;
    // A pending delayed action, cancelled when the collectable goes back to its pool.
    engine::DelayedCallHandle destroyRun;

    // Sends `sellCost` money from here to the counter and goes back to the pool.
    void Activate(int sellCost, PlayGridController* island);

    // What the hop out of a harvested plant hands over when it lands.
    int pendingValue = 0;
    PlayGridController* pendingIsland = nullptr;
    void Land() { Activate(pendingValue, pendingIsland); }

    void OnObjectInstantiate() override {}
    void OnObjectGetFromPool() override;
    void OnObjectReturnToPool() override;

    // The scale factor of the coin a harvest sends.
    static constexpr float kCoinScaleFactor = 75.0f;
};

}  // namespace tessel
