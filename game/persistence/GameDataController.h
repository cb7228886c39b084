#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "game/core/GameEnums.h"
#include "game/persistence/GameData.h"

namespace Velmora {
class DataManager;
}

namespace engine {
class DeferredWrites;
}

namespace tessel {

// Owns the saved game while the scene runs: loads GameData.json (or starts a new game), answers
// the hub's questions about islands and plants, records unlocked plant kinds, and writes the
// whole tree back every time a component reports a change (OnDataUpdated). It is the only writer
// of the saved-game file.
//
// Saves keep up with play: the changes reported within one frame are written as one document at
// the end of the frame, and the flush to the disk runs in the background (DeferredWrites). A
// scene reload, the end of the run and this component's destruction write what is pending.
//
// A damaged saved game is salvaged as far as it can be and its original kept aside; one that
// cannot be read is kept aside or left alone, and is never overwritten (see SavedGameFile).
class GameDataController : public engine::Behaviour {
public:
    // The data store; when not set, the one among the manager assets, else one of its own.
    Velmora::DataManager* dataManager = nullptr;
    // The loaded or new tree; every component changes it in place.
    GameData gameData;
    // The record of the island active at start; refreshed when a plant is unlocked.
    Island* activeIsland = nullptr;

    GameDataController();
    ~GameDataController() override;

    void Awake() override;
    void OnDestroy() override;

    void FetchData();
    void SetListeners();
    void SetActiveIsland();

    // Whether the first record of that island has the plant kind among its unlocked ones.
    bool IsPlantPurchased(IslandType islandType, PoolType requestedPlantType);
    // The first record of that island, or nullptr.
    Island* GetIslandData(IslandType requestedIsland);
    // A copy of the island's opened areas, in opening order (empty for a missing island).
    std::vector<AreaType> GetPurchasedAreas(IslandType islandType);
    // Adds the plant kind to the island that is active now and saves.
    void OnPlantButtonPurchased(const FieldBuyButtonData& purchasedFieldButton);
    // Saves the whole tree to GameData.json at the end of this frame (the answer to
    // OnDataUpdated); nothing when saving is held back.
    void WriteData();
    // Saves the whole tree at once and waits for the disk; false (and one error line per run of
    // failures) when the disk refuses or saving is held back.
    [[nodiscard]] bool WriteDataNow();

    // The name a damaged or unreadable saved game was kept under at load, empty when none was.
    const std::string& keptAsideAs() const { return keptAsideAs_; }
    // False after a failed write, until a write succeeds.
    bool lastWriteSucceeded() const { return lastWriteSucceeded_; }

private:
    Island* ActiveIslandAnswer() { return activeIsland; }
    GameData* GameDataAnswer() { return &gameData; }
    void EnsureDataManager();
    void StartNewGame();
    void NoteWrite(bool written, const std::string& problem);

    std::unique_ptr<Velmora::DataManager> ownDataManager_;
    std::string keptAsideAs_;
    bool savingHeldBack_ = false;
    engine::DeferredWrites* saves_ = nullptr;
    int saveHandle_ = 0;
    bool lastWriteSucceeded_ = true;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
