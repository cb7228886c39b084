// The mill arm's trigger meets only the plants' triggers, not the cells and pieces it sweeps over:
// a minute of a planted farm ends the same with the arms meeting everything, as they did, and
// with the arms meeting triggers only (every plant's state and the money), on the same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/ActionManager.h"
#include "game/farming/MillController.h"
#include "game/farming/PlantController.h"
#include "game/fields/FieldController.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/PrefabManager.h"
#include "game/grid/GridCell.h"
#include "game/grid/IslandManager.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/PrefManager.h"
#include "game/scene/PlayButton.h"
#include "sdk/AdNetworkConfig.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/TestWorld.h"

using namespace tessel;

namespace {

struct Outcome {
    std::vector<int> states;  // every plant's growth state, in the order the plants were made
    int money = 0;
};

// Two islands bought with every area but the last open, their mills long and fast, a one-triangle
// piece on every open cell (rebuilt as a saved piece is), then a minute of play.
Outcome PlayAMinute(bool armsMeetOnlyTriggers) {
    testing_support::TempDir folder;
    GameData saved;
    for (int i = 0; i < 2; ++i) {
        Island island;
        island.islandType = static_cast<IslandType>(i);
        island.isPurchased = true;
        for (int a = 1; a <= 6; ++a)
            island.activatedAreas.push_back(static_cast<AreaType>(a));
        island.upgradeData = {5, 10};
        saved.islands.push_back(island);
    }
    std::ofstream(folder.path() / "GameData.json") << WriteGameDataDocument(saved);

    Outcome outcome;
    {
        engine::World world;
        engine::Application::SetPersistentDataPath(folder.str());
        engine::Application::SetHeadless(true);
        auto remote = std::make_shared<sdk::LocalRemoteConfig>();
        remote->Set("inter_toggle", "false");  // no interstitial stops the farm
        sdk::RemoteConfig::SetCurrent(remote);
        sdk::AdNetworkConfig::SetCurrent({sdk::AdFillMode::Fill, 7});
        content::RegisterContent(world);
        PrefManager::SetTutorialActive(false);
        world.LoadSceneNow("Main");
        engine::Random::InitState(1234);
        world.Step(1.0f / 60.0f);
        world.FindObjectOfType<PlayButton>()->ButtonClick();
        auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>();
        int kind = 0;
        for (PlayGridController* island : world.FindObjectOfType<IslandManager>(true)->islands) {
            if (!island->isPurchased)
                continue;
            for (GridCell* cell : island->cells) {
                if (!cell->IsActive())
                    continue;
                FieldShape shape =
                    cell->direction == TriDirection::Up ? FieldShape::Dot : FieldShape::DotR;
                engine::GameObject* piece = prefabs->GetField(shape, nullptr);
                piece->transform()->SetPosition(cell->transform()->position());
                piece->GetComponent<FieldController>()->Init(
                    nullptr, static_cast<PoolType>(kind++ % 15), island, cell->coords);
            }
        }
        for (MillController* mill : world.FindObjectsOfType<MillController>())
            mill->arm->GetComponent<engine::BoxCollider>()->SetMeetsOnlyTriggers(
                armsMeetOnlyTriggers);
        for (int frame = 0; frame < 60 * 60; ++frame)
            world.Step(1.0f / 60.0f);
        for (const PlantController* plant : world.FindObjectsOfType<PlantController>())
            outcome.states.push_back(static_cast<int>(plant->CurrentState()));
        outcome.money = PrefManager::GetMoney();
    }
    return outcome;
}

TEST(MillSweepTest, AnArmMeetingOnlyTriggersHarvestsExactlyAsOneMeetingEverything) {
    const Outcome everything = PlayAMinute(false);
    const Outcome triggersOnly = PlayAMinute(true);
    ASSERT_GT(everything.states.size(), 400u) << "the farm is planted";
    EXPECT_GT(everything.money, 1000) << "the mills harvested";
    int grown = 0;
    for (int state : everything.states)
        grown += state != static_cast<int>(GrowthState::Seed) ? 1 : 0;
    EXPECT_GT(grown, 0) << "the plants are in every state";
    EXPECT_EQ(triggersOnly.money, everything.money);
    EXPECT_EQ(triggersOnly.states, everything.states);
}

}  // namespace
