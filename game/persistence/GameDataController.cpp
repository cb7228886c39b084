#include "game/persistence/GameDataController.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "game/core/ActionManager.h"
#include "game/core/Log.h"
#include "game/core/OrrinUtil.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/PrefManager.h"

namespace tessel {

GameDataController::GameDataController() = default;
GameDataController::~GameDataController() = default;

void GameDataController::Awake() {
    FetchData();
    SetListeners();
}

void GameDataController::EnsureDataManager() {
    if (dataManager != nullptr)
        return;
    auto found = engine::Resources::LoadAll<Velmora::DataManager>(
        std::string(Velmora::OrrinUtil::SCRIPTABLE_MANAGERS_PATH));
    if (!found.empty()) {
        dataManager = found.front();
        return;
    }
    ownDataManager_ = std::make_unique<Velmora::DataManager>();
    dataManager = ownDataManager_.get();
}

void GameDataController::FetchData() {
    EnsureDataManager();
    if (dataManager->HasJSONData<GameData>()) {
        auto records = dataManager->ReadJson<GameData>(false, false);
        if (records && !records->empty()) {
            gameData = std::move(records->front());
            if (!PrefManager::HasTutorialKey())
                PrefManager::SetTutorialActive(false);
            SetActiveIsland();
            return;
        }
        std::string reason = records                          ? "it holds no saved game"
                             : dataManager->lastError.empty() ? "it is empty"
                                                              : dataManager->lastError;
        savingHeldBack_ = !KeepUnreadableFile(reason);
    }
    StartNewGame();
}

bool GameDataController::KeepUnreadableFile(const std::string& reason) {
    const std::string fileName = Velmora::DataManager::FileNameOf<GameData>();
    const std::string stem = fileName.substr(0, fileName.size() - 5);  // without ".json"
    engine::StorageResult moved{engine::StorageStatus::Failed, "every spare name is taken"};
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::string aside = stem + ".unreadable" +
                            (attempt == 1 ? std::string() : "-" + std::to_string(attempt)) +
                            ".json";
        if (engine::Storage::Exists(aside))
            continue;
        moved = engine::Storage::Move(fileName, aside);
        if (!moved)
            break;
        keptAsideAs_ = aside;
        engine::Debug::LogError("the saved game " + fileName + " could not be read (" + reason +
                                "); it is kept as " + aside + " and a new game starts");
        return true;
    }
    engine::Debug::LogError("the saved game " + fileName + " could not be read (" + reason +
                            ") nor kept aside (" + moved.message +
                            "); a new game starts and is not saved, so that the file stays");
    return false;
}

void GameDataController::StartNewGame() {
    Velmora::Log::Message("GameData newly created!", Velmora::Log::Colors::yellow);
    gameData = GameData{};
    for (int type = 0; type < EnumCount<IslandType>(); ++type) {
        Island island;
        island.islandType = static_cast<IslandType>(type);
        gameData.islands.push_back(std::move(island));
    }
    activeIsland = GetIslandData(IslandType::Island1);
    activeIsland->isPurchased = true;
}

void GameDataController::SetActiveIsland() {
    activeIsland = nullptr;
    if (PrefManager::HasLastActiveIslandKey()) {
        const int wanted = PrefManager::LastActiveIsland();
        for (Island& island : gameData.islands) {
            if (static_cast<int>(island.islandType) == wanted) {
                activeIsland = &island;
                return;
            }
        }
        return;
    }
    // The lowest island type; the stored order stays as it is.
    auto lowest = std::min_element(
        gameData.islands.begin(), gameData.islands.end(),
        [](const Island& a, const Island& b) { return a.islandType < b.islandType; });
    if (lowest != gameData.islands.end())
        activeIsland = &*lowest;
}

void GameDataController::SetListeners() {
    ActionManager::ActiveIslandData.Assign<&GameDataController::ActiveIslandAnswer>(this);
    ActionManager::IsPlantPurchased.Assign<&GameDataController::IsPlantPurchased>(this);
    ActionManager::GameData.Assign<&GameDataController::GameDataAnswer>(this);
    ActionManager::OnPlantButtonPurchased.Subscribe<&GameDataController::OnPlantButtonPurchased>(
        this);
    ActionManager::OnDataUpdated.Subscribe(this, HandlerKey::Of<&GameDataController::WriteData>(),
                                           [this] { WriteData(); });
    ActionManager::GetIslandData.Subscribe<&GameDataController::GetIslandData>(this);
    ActionManager::GetPurchasedAreas.Subscribe<&GameDataController::GetPurchasedAreas>(this);
}

bool GameDataController::IsPlantPurchased(IslandType islandType, PoolType requestedPlantType) {
    const Island* island = GetIslandData(islandType);
    if (island == nullptr)
        return false;
    return std::any_of(island->purchasedButton.begin(), island->purchasedButton.end(),
                       [&](const FieldBuyButtonData& b) { return b.type == requestedPlantType; });
}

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
    if (activeIsland != nullptr)
        activeIsland->purchasedButton.push_back(purchasedFieldButton);
    ActionManager::OnDataUpdated.Raise();
}

bool GameDataController::WriteData() {
    EnsureDataManager();
    bool written = false;
    std::string problem;
    if (savingHeldBack_) {
        problem = "saving is held back so that the unreadable saved game is not replaced";
    } else {
        written = dataManager->WriteJson<GameData>(gameData, false, false, false);
        problem = dataManager->lastError;
    }
    if (!written && lastWriteSucceeded_)
        engine::Debug::LogError("the game could not be saved: " + problem);
    lastWriteSucceeded_ = written;
    return written;
}

}  // namespace tessel
