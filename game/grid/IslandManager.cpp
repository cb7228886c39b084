/*
 * Restores the islands from the saved game and opens them one after another. Awake collects them
 * and registers the lookups, Start initialises those with a saved record and lists the purchased
 * ones, and from then on OnIslandUpgradeComplete drives ActivateNextIsland. The end of
 * purchasedControllers marks how far the chain has come, so its order matters.
 */
#include "game/grid/IslandManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/Log.h"
#include "game/grid/IslandSettings.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/GameData.h"
#include "game/services/AnalyticsEvents.h"

namespace tessel {

void IslandManager::Awake() {
    islands = gameObject()->GetComponentsInChildren<PlayGridController>(true);
    ENGINE_ASSERT(!islands.empty(), "the IslandManager holds the islands as its children");
    for (PlayGridController* island : islands) {
        // Plant lists are read before Start initialises any island, since the areas look up their
        // plants in these settings.
        if (island->islandSettings != nullptr)
            island->islandSettings->ReadPlantDatas();
    }
    // The lookups need no more than `islands`, so they can be answered before any island is
    // initialised.
    ActionManager::ActivePlayGridController.Assign<&IslandManager::GetActivePlayGridController>(
        this);
    subscriptions_ +=
        ActionManager::GetPlayGridController.Subscribe<&IslandManager::GetPlayGridController>(this);
    subscriptions_ +=
        ActionManager::OnIslandUpgradeComplete.Subscribe<&IslandManager::OnIslandUpgradeComplete>(
            this);
}

void IslandManager::Start() {
    analytics_ = AnalyticsEvents::Instance();
    gameManager = Velmora::GameManager::Instance();
    GameData* data = ActionManager::GameData.Ask();
    Island* active = ActionManager::ActiveIslandData.Ask();
    if (data != nullptr) {
        std::vector<IslandType> initialised;
        for (const Island& record : data->islands) {
            PlayGridController* island = GetPlayGridController(record.islandType);
            if (island == nullptr)
                continue;
            // The first record of an island wins, so Init runs once per island: with records
            // Island1, Island2, Island1, the third is skipped along with its isPurchased flag.
            if (std::find(initialised.begin(), initialised.end(), record.islandType) !=
                initialised.end()) {
                engine::Debug::LogWarning("Saved game: skipped a second record of " +
                                          std::string(EnumName(record.islandType)));
                continue;
            }
            initialised.push_back(record.islandType);
            island->Init(active != nullptr && active->islandType == record.islandType);
            if (record.isPurchased)
                island->ActivateAsPurchased();
        }
    }
    // Filled in hierarchy order, so the islands must be arranged by type for the last entry to be
    // the furthest one opened.
    for (PlayGridController* island : islands) {
        if (island->IsPurchased())
            purchasedControllers.push_back(island);
    }
    // Subscribed only now, so that nobody is handed a half-filled list.
    subscriptions_ += ActionManager::GetPurchasedPlayGridControllers
                          .Subscribe<&IslandManager::PurchasedControllers>(this);
}

// Worked out from the active record on each call, so it follows a change of active island without
// being told.
PlayGridController* IslandManager::GetActivePlayGridController() {
    Island* active = ActionManager::ActiveIslandData.Ask();
    if (active == nullptr)
        return nullptr;
    return GetPlayGridController(active->islandType);
}

PlayGridController* IslandManager::GetPlayGridController(IslandType requestedIsland) {
    for (PlayGridController* island : islands) {
        if (island->islandType == requestedIsland)
            return island;
    }
    return nullptr;
}

void IslandManager::ActivateNextIsland() {
    // Restored areas can report completion too; until the game has started such a report opens
    // nothing.
    if (gameManager == nullptr || !gameManager->IsGameStarted)
        return;
    if (purchasedControllers.empty())
        return;
    // If the last open island is Island2, this gives Island3. A value past the last island matches
    // nothing in the lookup and ends the chain with a log message.
    auto next =
        static_cast<IslandType>(static_cast<int>(purchasedControllers.back()->islandType) + 1);
    PlayGridController* island = GetPlayGridController(next);
    if (island == nullptr) {
        Velmora::Log::Message("No more island found", Velmora::Log::Colors::red);
        return;
    }
    if (GameData* data = ActionManager::GameData.Ask()) {
        for (Island& record : data->islands) {
            if (record.islandType == next) {
                record.isPurchased = true;
                break;
            }
        }
    }
    island->ActivateAsPurchased();
    // Added before the events are raised, so listeners that ask for the purchased islands already
    // find the new one.
    purchasedControllers.push_back(island);
    ActionManager::OnDataUpdated.Raise();
    ActionManager::OnNewIslandActivated.Raise(island);
    if (analytics_ != nullptr)
        analytics_->IslandUnlockedEvent(next);
}

}  // namespace tessel
