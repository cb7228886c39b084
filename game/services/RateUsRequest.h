#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/routine/RoutineScheduler.h"

namespace tessel {

// Asks the store for its in-app review prompt when a game starts at the level the tuning names
// ("rate_us_request"). The store decides whether the prompt is shown; the game never learns
// whether the player rated. A failed step is logged and the game goes on.
class RateUsRequest : public engine::Behaviour {
public:
    void Start() override;

    // Runs the review at once, whatever the level.
    void AndroidRequestRate();

private:
    void OnGameStart();
    engine::Routine ReviewRoutine();
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
