#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ActionManager.h"
#include "game/grid/GridArea.h"
#include "game/grid/GridCell.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/PrefManager.h"
#include "sdk/AnalyticsLog.h"
#include "tests/game/grid/IslandScene.h"

using namespace tessel;
using island_test::Json;

namespace {

class IslandSceneTest : public island_test::IslandScene {
protected:
    static std::vector<std::string> SocialEvents() {
        std::vector<std::string> events;
        for (const sdk::AnalyticsCall& call : sdk::AnalyticsLog::Shared().CallsOf("social")) {
            if (!call.event.empty())
                events.push_back(call.event);
        }
        return events;
    }
    static int Count(const std::vector<std::string>& list, const std::string& item) {
        int n = 0;
        for (const std::string& each : list)
            n += each == item ? 1 : 0;
        return n;
    }
    // Every cell of an area of Island1, found through the scene.
    std::vector<GridCell*> CellsOfArea(int island, int area) {
        std::vector<GridCell*> found;
        auto* grid = ActionManager::GetPlayGridController.Ask(static_cast<IslandType>(island));
        for (GridArea* each : grid->gridAreas) {
            if (static_cast<int>(each->GetAreaType()) == area)
                found = each->areaCells;
        }
        return found;
    }
};

TEST_F(IslandSceneTest, ANewGameOpensIsland1WithItsFirstAreaAndOffersTheSecond) {
    Load();
    Json dump = Dump();
    ASSERT_EQ(dump["islands"].size(), 7u);
    EXPECT_EQ(dump["activeIsland"], 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(IslandOf(dump, i)["type"], i);
        EXPECT_EQ(IslandOf(dump, i)["purchased"], i == 0);
        EXPECT_EQ(IslandOf(dump, i)["active"], i == 0);
        EXPECT_EQ(IslandOf(dump, i)["cells"].size(), 384u);
    }
    const char* expected[] = {"open",   "purchasable", "closed", "closed",
                              "closed", "closed",      "last"};
    for (int area = 1; area <= 7; ++area)
        EXPECT_EQ(StateOf(dump, 0, area), expected[area - 1]) << "Area" << area;
    EXPECT_EQ(AreaOf(dump, 0, 2)["price"], 50) << "the built-in remote price";
    EXPECT_EQ(AreaOf(dump, 0, 2)["incomeMultiplier"], 0.9);
    EXPECT_EQ(AreaOf(dump, 1, 2)["price"], 2500);
    EXPECT_EQ(AreaOf(dump, 3, 2)["price"], 25000) << "authored on islands beyond the list";

    int open = 0, start = 0;
    Json island1 = IslandOf(dump, 0);
    for (const Json& cell : island1["cells"]) {
        open += cell["open"].get<bool>() ? 1 : 0;
        if (cell["start"].get<bool>()) {
            ++start;
            EXPECT_FALSE(cell["empty"].get<bool>()) << "start cells lie under the mill";
        }
    }
    EXPECT_EQ(open, 24) << "the start cells and the first ring";
    EXPECT_EQ(start, 6);
    EXPECT_EQ(ActionManager::GetIslandData.Ask(IslandType::Island1)->activatedAreas,
              std::vector<AreaType>{AreaType::Area1});
}

TEST_F(IslandSceneTest, ATapOnTheAreaForSaleBuysItAndItsCellsRiseBeforeTakingPieces) {
    PrefManager::SetMoney(60);
    Load();
    StartPlay();
    TapArea(0, 2);

    Json dump = Dump();
    EXPECT_EQ(dump["money"], 10);
    EXPECT_EQ(StateOf(dump, 0, 2), "open");
    EXPECT_EQ(StateOf(dump, 0, 3), "purchasable");
    EXPECT_EQ(SavedGame()["islands"][0]["activatedAreas"], Json::array({1, 2}));
    std::vector<std::string> events = SocialEvents();
    EXPECT_EQ(Count(events, "area_unlocked"), 1);
    EXPECT_EQ(Count(events, "cash_spent"), 1);
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsLog::Shared().CallsOf("social")) {
        if (call.event == "area_unlocked") {
            EXPECT_EQ(call.params["area_name"], "field_area_2");
            EXPECT_EQ(call.params["island"], "Island1");
        }
        if (call.event == "cash_spent") {
            EXPECT_EQ(call.params["change_amount"], -50);
            EXPECT_EQ(call.params["final_amount"], 10);
            EXPECT_EQ(call.params["source"], "buy_new_field_area");
        }
    }

    std::vector<GridCell*> cells = CellsOfArea(0, 2);
    ASSERT_EQ(cells.size(), 30u);
    for (GridCell* cell : cells)
        EXPECT_FALSE(cell->CheckSuitablity(cell->direction)) << "still rising";
    Advance(1.3f);
    for (GridCell* cell : cells)
        EXPECT_TRUE(cell->CheckSuitablity(cell->direction)) << "risen and open";
}

TEST_F(IslandSceneTest, TooLittleMoneyShowsAToastAndBuysNothing) {
    PrefManager::SetMoney(49);
    Load();
    StartPlay();
    TapArea(0, 2);
    Json dump = Dump();
    EXPECT_EQ(dump["money"], 49);
    EXPECT_EQ(StateOf(dump, 0, 2), "purchasable");
    EXPECT_EQ(dump["toasts"], Json::array({"Not enough money"}));
    EXPECT_EQ(ActionManager::GetIslandData.Ask(IslandType::Island1)->activatedAreas,
              std::vector<AreaType>{AreaType::Area1});
}

TEST_F(IslandSceneTest, TheTapOnThePlayVeilThatStartsPlayBuysNothingUnderIt) {
    PrefManager::SetMoney(60);
    Load();
    TapArea(0, 2);
    Json dump = Dump();
    EXPECT_TRUE(dump["gameStarted"].get<bool>());
    EXPECT_EQ(StateOf(dump, 0, 2), "purchasable");
    EXPECT_EQ(dump["money"], 60);
    EXPECT_EQ(dump["toasts"], Json::array());
}

TEST_F(IslandSceneTest, AnExactBalanceBuysTheAreaAndLeavesNothing) {
    PrefManager::SetMoney(50);
    Load();
    StartPlay();
    TapArea(0, 2);
    EXPECT_EQ(Dump()["money"], 0);
    EXPECT_EQ(StateOf(Dump(), 0, 2), "open");
}

TEST_F(IslandSceneTest, BuyingTheLastButOneAreaOpensTheNextIslandWhilePlaying) {
    PrefManager::SetMoney(1000000);
    Load();
    StartPlay();
    int opened = 0;
    ActionManager::OnNewIslandActivated.Subscribe(nullptr, HandlerKey{1},
                                                  [&](PlayGridController*) { ++opened; });
    for (int area = 2; area <= 6; ++area) {
        TapArea(0, area);
        ASSERT_EQ(StateOf(Dump(), 0, area), "open") << "Area" << area;
    }
    Json dump = Dump();
    EXPECT_EQ(StateOf(dump, 0, 7), "last") << "the outer ring never opens";
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(IslandOf(dump, 1)["purchased"].get<bool>());
    EXPECT_FALSE(IslandOf(dump, 2)["purchased"].get<bool>());
    EXPECT_EQ(dump["activeIsland"], 0) << "the camera has not moved there";
    EXPECT_TRUE(SavedGame()["islands"][1]["isPurchased"].get<bool>());
    EXPECT_EQ(Count(SocialEvents(), "island_unlocked"), 1);
}

TEST_F(IslandSceneTest, AFinishedIslandInTheSavedGameOpensNothingBeforePlay) {
    GameData saved;
    for (int i = 0; i < 7; ++i) {
        Island island;
        island.islandType = static_cast<IslandType>(i);
        island.isPurchased = i == 0;
        saved.islands.push_back(island);
    }
    saved.islands[0].activatedAreas = {AreaType::Area1, AreaType::Area2, AreaType::Area3,
                                       AreaType::Area4, AreaType::Area5, AreaType::Area6};
    SaveGame(saved);
    Load();
    Json dump = Dump();
    EXPECT_EQ(StateOf(dump, 0, 6), "open");
    EXPECT_FALSE(IslandOf(dump, 1)["purchased"].get<bool>()) << "completions replayed at start";
}

}  // namespace
