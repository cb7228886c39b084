#include "content/SaveSoakScene.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/ActionManager.h"
#include "game/framework/DataManager.h"
#include "game/framework/ManagerAssets.h"
#include "game/persistence/GameDataController.h"
#include "game/persistence/PrefManager.h"

namespace content {

namespace {

tessel::Island* FirstIsland(tessel::GameData& game) {
    for (tessel::Island& island : game.islands) {
        if (island.islandType == tessel::IslandType::Island1)
            return &island;
    }
    return nullptr;
}

}  // namespace

void SaveSoak::Apply(tessel::GameData& game, int step) {
    using namespace tessel;
    Island* island = FirstIsland(game);
    if (island == nullptr)
        return;
    // Lists that grow and shrink with the step, so that a torn file could not pass for whole.
    const int pieces = step % 24;
    island->isPurchased = true;
    island->upgradeData = {step % 7, step};
    island->locatedFields.clear();
    island->filledGrids.clear();
    for (int i = 0; i < pieces; ++i) {
        FieldData piece;
        piece.shape = static_cast<FieldShape>(i % 33);
        piece.plantType = static_cast<PoolType>((i + step) % 15);
        piece.locatedCellCoords = {float(i), float(step % 5)};
        piece.position = {0.5f * float(i), 0.0f, -0.25f * float(step % 1000)};
        island->locatedFields.push_back(piece);
        for (int cell = 0; cell < 3; ++cell)
            island->filledGrids.push_back({{float(i), float(cell)}, false});
    }
    island->activatedAreas.clear();
    for (int area = 1; area <= step % 6 + 1; ++area)
        island->activatedAreas.push_back(static_cast<AreaType>(area));
    island->purchasedButton.clear();
    for (int plant = 0; plant < step % 15; ++plant)
        island->purchasedButton.push_back({static_cast<PoolType>(plant)});
    island->fieldSlots.clear();
    for (int slot = 0; slot < step % 4; ++slot)
        island->fieldSlots.push_back({slot, static_cast<FieldShape>(step % 33), PoolType::Tulip});
}

int SaveSoak::StepOf(const tessel::GameData& game) {
    for (const tessel::Island& island : game.islands) {
        if (island.islandType == tessel::IslandType::Island1)
            return std::max(0, island.upgradeData.speedLevel);
    }
    return 0;
}

void SaveSoak::Start() {
    tessel::GameData* game = tessel::ActionManager::GameData.Ask();
    // The farm is saved at the end of its frame and the money about twice a second: go on from
    // the later one.
    step_ = std::max(game != nullptr ? StepOf(*game) : 0,
                     tessel::PrefManager::GetMoney() / kMoneyPerStep);
    // A run killed between the money and the level left the level one behind: catch it up
    // before the next step, or a second such kill would leave it two behind.
    tessel::PrefManager::SetLevel(step_ + 1);
}

void SaveSoak::Update() {
    tessel::GameData* game = tessel::ActionManager::GameData.Ask();
    if (game == nullptr)
        return;
    ++step_;
    Apply(*game, step_);
    for (int raise = 0; raise < 6; ++raise)
        tessel::ActionManager::OnDataUpdated.Raise();
    tessel::PrefManager::SetMoney(step_ * kMoneyPerStep);
    tessel::PrefManager::SetLevel(step_ + 1);
}

void RegisterSaveSoakScene(engine::World& world) {
    world.RegisterScene("SaveSoak", [] {
        auto* saved = engine::GameObject::Create("GameDataController")
                          ->AddComponent<tessel::GameDataController>();
        saved->dataManager = Velmora::FindManager<Velmora::DataManager>();
        engine::GameObject::Create("SaveSoak")->AddComponent<SaveSoak>();
    });
}

}  // namespace content
