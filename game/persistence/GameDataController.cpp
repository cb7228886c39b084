/*
 * Holds the one in-memory tree of the saved game and connects it to the hub and to the deferred
 * writer. A change arrives as OnDataUpdated and only marks the save as changed; the writer later
 * calls back for the text, and the outcome returns through NoteWrite. The activeIsland pointer
 * points into gameData.islands, so replacing that list or adding records to it can leave the
 * pointer dangling until it is set again.
 */
#include "game/persistence/GameDataController.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/storage/DeferredWrites.h"
#include "game/core/ActionManager.h"
#include "game/framework/DataManager.h"
#include "game/framework/Log.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/OrrinUtil.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/PrefManager.h"
#include "game/persistence/SavedGameFile.h"

namespace tessel {

GameDataController::GameDataController() = default;
GameDataController::~GameDataController() = default;

void GameDataController::Awake() {
    // Loading comes first: the listeners answer from gameData and activeIsland, and
    // savingHeldBack_ has to be settled before a reported change can mark the save.
    FetchData();
    SetListeners();
    saves_ = &engine::World::Current().System<engine::DeferredWrites>();
    saveHandle_ = saves_->Add(
        Velmora::DataManager::FileNameOf<GameData>(),
        [this](std::string& text) {
            // Runs when the writer asks for the text, so it saves the tree as it stands then, not
            // as it was when the change was marked.
            JsonHelper::ToJsonInto<GameData>({&gameData, 1}, true, text);
        },
        [this](const engine::StorageResult& result) { NoteWrite(result.ok(), result.message); },
        PreviousSaveOf(Velmora::DataManager::FileNameOf<GameData>()));
}

void GameDataController::OnDestroy() {
    // The functions registered in Awake capture this, so the entry must go before the component
    // does. With saves_ cleared, WriteData does nothing and WriteDataNow takes its direct path.
    if (saves_ != nullptr)
        saves_->Remove(saveHandle_);
    saves_ = nullptr;
}

void GameDataController::EnsureDataManager() {
    if (dataManager != nullptr)
        return;
    if (Velmora::DataManager* found = Velmora::FindManager<Velmora::DataManager>()) {
        dataManager = found;
        return;
    }
    // ownDataManager_ keeps the fallback alive; dataManager is just a plain pointer to it.
    ownDataManager_ = std::make_unique<Velmora::DataManager>();
    dataManager = ownDataManager_.get();
}

void GameDataController::FetchData() {
    EnsureDataManager();
    LoadedGame loaded = SavedGameFile(Velmora::DataManager::FileNameOf<GameData>()).Load();
    // Taken over before the branch below, because a load that yields no game data may also forbid
    // saving, and the new game started then must not be written.
    savingHeldBack_ = !loaded.savingAllowed;
    keptAsideAs_ = std::move(loaded.keptAsideAs);
    if (!loaded.gameData) {
        StartNewGame();
        return;
    }
    gameData = std::move(*loaded.gameData);
    // An existing game without a tutorial key gets the tutorial stored as inactive.
    if (!PrefManager::HasTutorialKey())
        PrefManager::SetTutorialActive(false);
    SetActiveIsland();
}

void GameDataController::StartNewGame() {
    Velmora::Log::Message("GameData newly created!", Velmora::Log::Colors::yellow);
    gameData = GameData{};
    // The islands must be added before the lookup, which returns a pointer into the filled list.
    AddMissingIslands(gameData);
    activeIsland = GetIslandData(IslandType::Island1);
}

void GameDataController::SetActiveIsland() {
    // Cleared first so that no pointer into a replaced tree survives when no island qualifies.
    activeIsland = nullptr;
    if (PrefManager::HasLastActiveIslandKey()) {
        const int wanted = PrefManager::LastActiveIsland();
        for (Island& island : gameData.islands) {
            // A stored island that exists but is not purchased fails this test, and the search
            // below takes over: with types 3 and 1 open, in that order, it picks 1.
            if (static_cast<int>(island.islandType) == wanted && island.isPurchased) {
                activeIsland = &island;
                return;
            }
        }
        // The stored island is none the player can be on (no such island, or one not open):
        // the lowest open island instead, stored so that the camera starts over it too.
        Island* open = nullptr;
        for (Island& island : gameData.islands) {
            if (island.isPurchased && (open == nullptr || island.islandType < open->islandType))
                open = &island;
        }
        // With no open island, activeIsland stays null and the stored choice is left untouched.
        if (open == nullptr)
            return;
        engine::Debug::LogWarning("the island active last (" + std::to_string(wanted) +
                                  ") is not open; " + std::string(EnumName(open->islandType)) +
                                  " is active instead");
        activeIsland = open;
        PrefManager::SetLastActiveIsland(static_cast<int>(open->islandType));
        return;
    }
    // The lowest island type; the stored order stays as it is.
    auto lowest = std::min_element(
        gameData.islands.begin(), gameData.islands.end(),
        [](const Island& a, const Island& b) { return a.islandType < b.islandType; });
    // An empty list gives end(), which must not be dereferenced; activeIsland then stays null.
    // Nothing is stored on this path.
    if (lowest != gameData.islands.end())
        activeIsland = &*lowest;
}

void GameDataController::SetListeners() {
    ActionManager::ActiveIslandData.Assign<&GameDataController::ActiveIslandAnswer>(this);
    ActionManager::IsPlantPurchased.Assign<&GameDataController::IsPlantPurchased>(this);
    ActionManager::GameData.Assign<&GameDataController::GameDataAnswer>(this);
    subscriptions_ += ActionManager::OnPlantButtonPurchased
                          .Subscribe<&GameDataController::OnPlantButtonPurchased>(this);
    subscriptions_ += ActionManager::OnDataUpdated.Subscribe(
        this, HandlerKey::Of<&GameDataController::WriteData>(), [this] { WriteData(); });
    subscriptions_ +=
        ActionManager::GetIslandData.Subscribe<&GameDataController::GetIslandData>(this);
    subscriptions_ +=
        ActionManager::GetPurchasedAreas.Subscribe<&GameDataController::GetPurchasedAreas>(this);
}

bool GameDataController::IsPlantPurchased(IslandType islandType, PoolType requestedPlantType) {
    const Island* island = GetIslandData(islandType);
    if (island == nullptr)
        return false;
    return std::any_of(island->purchasedButton.begin(), island->purchasedButton.end(),
                       [&](const FieldBuyButtonData& b) { return b.type == requestedPlantType; });
}

// The result points into gameData, so changes made through it are part of the next save. Do not
// keep it across changes to the island list.
Island* GameDataController::GetIslandData(IslandType requestedIsland) {
    for (Island& island : gameData.islands) {
        if (island.islandType == requestedIsland)
            return &island;
    }
    return nullptr;
}

std::vector<AreaType> GameDataController::GetPurchasedAreas(IslandType islandType) {
    const Island* island = GetIslandData(islandType);
    return island == nullptr ? std::vector<AreaType>{} : island->activatedAreas;
}

void GameDataController::OnPlantButtonPurchased(const FieldBuyButtonData& purchasedFieldButton) {
    activeIsland = ActionManager::ActiveIslandData.Ask();
    // With no active island the plant is not recorded, though the update is still raised. A kind
    // already listed is appended again, which leaves the answer of IsPlantPurchased the same.
    if (activeIsland != nullptr)
        activeIsland->purchasedButton.push_back(purchasedFieldButton);
    ActionManager::OnDataUpdated.Raise();
}

void GameDataController::WriteData() {
    // The line at load already said that this run does not save.
    if (savingHeldBack_ || saves_ == nullptr)
        return;
    saves_->MarkChanged(saveHandle_);
}

bool GameDataController::WriteDataNow() {
    if (savingHeldBack_)
        return false;
    // Through the same path as every save (the previous save kept, a failure retried later).
    if (saves_ != nullptr) {
        saves_->MarkChanged(saveHandle_);
        saves_->Flush();
        // Relies on Flush having run the result callback before it returns, since NoteWrite is
        // what sets this flag.
        return lastWriteSucceeded_;
    }
    // Reached before Awake has registered the save or after OnDestroy. No callback reports this
    // write, so its outcome is passed to NoteWrite by hand.
    EnsureDataManager();
    const bool written = dataManager->WriteJson<GameData>(gameData, false, false, false);
    NoteWrite(written, dataManager->lastError);
    return written;
}

void GameDataController::NoteWrite(bool written, const std::string& problem) {
    // One line when saving starts failing and one when it works again; the writes in between
    // are retried without a word.
    if (!written && lastWriteSucceeded_)
        engine::Debug::LogError("the game could not be saved: " + problem +
                                "; it is tried again until it is");
    if (written && !lastWriteSucceeded_)
        engine::Debug::Log("the game is saved again");
    // Updated last, because both tests above need the previous outcome. For the results true,
    // false, false, true, the second logs the error, the third nothing and the fourth the
    // recovery.
    lastWriteSucceeded_ = written;
}

}  // namespace tessel
