#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "game/core/GameEnums.h"

namespace Velmora {
class GameManager;
}

namespace tessel {

class AnalyticsEvents;
class PlayGridController;

// Owns the chain of islands: prepares their plant lists, initialises each from the saved game at
// start, answers which island is active, and opens the next island when the current one is
// complete.
class IslandManager : public engine::Behaviour {
public:
    // Every island below the manager, inactive ones included, in hierarchy order.
    std::vector<PlayGridController*> islands;
    Velmora::GameManager* gameManager = nullptr;
    // The open islands.
    std::vector<PlayGridController*> purchasedControllers;

    void Awake() override;
    void Start() override;

    PlayGridController* GetActivePlayGridController();
    PlayGridController* GetPlayGridController(IslandType requestedIsland);
    void OnIslandUpgradeComplete() { ActivateNextIsland(); }
    void ActivateNextIsland();

private:
    std::vector<PlayGridController*> PurchasedControllers() { return purchasedControllers; }

    AnalyticsEvents* analytics_ = nullptr;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
