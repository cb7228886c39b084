/*
 * Plays the Main scene headless, by taps and through the state dump, to check buying areas,
 * unlocking the next island and restoring saved games. Money and saved games are put in place
 * before Load, because the scene takes them up as it loads. StartPlay comes before the taps meant
 * for the land, since the first tap otherwise only starts play. Results are read from the dump,
 * from the saved document and from the live records and grids that ActionManager hands out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/ActionManager.h"
#include "game/fields/FieldController.h"
#include "game/grid/GridArea.h"
#include "game/grid/GridCell.h"
#include "game/grid/PlayGridController.h"
#include "game/grid/TriGrid.h"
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
            // Calls logged without an event name are skipped, so the list holds named events only,
            // in logged order and with repeats kept for Count.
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
        // The island index counts from 0 and the area number from 1, as the enums do: (0, 2) means
        // Area2 of Island1. An area that the grid lacks gives an empty list.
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
        // A hexagon of side n made of triangles has 6 * n * n cells, so 384 is side 8. The same
        // sum gives the counts below: 24 open cells for side 2 and 6 start cells for side 1.
        EXPECT_EQ(IslandOf(dump, i)["cells"].size(), 384u);
    }
    // Indexed by area - 1. Just one area is for sale, the one after the last opened, and the
    // outermost reports "last" rather than "closed".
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
    // Area2 costs 50, so 60 leaves the 10 that both the dump and the cash_spent call must report.
    PrefManager::SetMoney(60);
    Load();
    StartPlay();
    TapArea(0, 2);

    Json dump = Dump();
    EXPECT_EQ(dump["money"], 10);
    EXPECT_EQ(StateOf(dump, 0, 2), "open");
    EXPECT_EQ(StateOf(dump, 0, 3), "purchasable");
    // The saved document is checked besides the dump, because a purchase that changed only the
    // running game would be lost on the next load.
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
    // The near half of the first ring pair around Area1.
    ASSERT_EQ(cells.size(), 36u);
    // Each cell is asked about its own direction, so a refusal can't come from a piece pointing
    // the wrong way. Only a few frames have run since the tap, which leaves the cells still on
    // their way up.
    for (GridCell* cell : cells)
        EXPECT_FALSE(cell->CheckSuitablity(cell->direction)) << "still rising";
    Advance(1.3f);
    for (GridCell* cell : cells)
        EXPECT_TRUE(cell->CheckSuitablity(cell->direction)) << "risen and open";
}

TEST_F(IslandSceneTest, TooLittleMoneyShowsAToastAndBuysNothing) {
    // One short of the price of 50, so together with the exact-balance test this pins the
    // comparison at both sides of the limit.
    PrefManager::SetMoney(49);
    Load();
    StartPlay();
    TapArea(0, 2);
    Json dump = Dump();
    EXPECT_EQ(dump["money"], 49);
    EXPECT_EQ(StateOf(dump, 0, 2), "purchasable");
    EXPECT_EQ(dump["toasts"], Json::array({"Not enough money"}));
    // The island's record must be unchanged too; a purchase refused only after the area was
    // recorded would show here.
    EXPECT_EQ(ActionManager::GetIslandData.Ask(IslandType::Island1)->activatedAreas,
              std::vector<AreaType>{AreaType::Area1});
}

TEST_F(IslandSceneTest, TheTapOnThePlayVeilThatStartsPlayBuysNothingUnderIt) {
    PrefManager::SetMoney(60);
    Load();
    // StartPlay is left out on purpose, so the veil still covers the area when it is tapped. With
    // 60 in hand the area is affordable, which leaves the veil as the reason that nothing is
    // bought; the empty toast list shows that no purchase was even tried.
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
    engine::Subscriptions subscriptions;
    PrefManager::SetMoney(1000000);
    Load();
    StartPlay();
    int opened = 0;
    // Subscribed after Load and StartPlay, so the count covers only activations caused by the
    // purchases below. The handler captures a local by reference and must not be called once this
    // test has returned.
    subscriptions += ActionManager::OnNewIslandActivated.Subscribe(
        nullptr, HandlerKey{1}, [&](PlayGridController*) { ++opened; });
    // Areas have to be bought in order, as each goes on sale only when the one before it is open.
    // The ASSERT stops at the first failed purchase, since the later taps would then have nothing
    // to buy.
    for (int area = 2; area <= 6; ++area) {
        TapArea(0, area);
        ASSERT_EQ(StateOf(Dump(), 0, area), "open") << "Area" << area;
    }
    Json dump = Dump();
    EXPECT_EQ(StateOf(dump, 0, 7), "last") << "the outer ring never opens";
    // Five purchases raise the event once: Area6, the last but one, is what completes the island.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(IslandOf(dump, 1)["purchased"].get<bool>());
    EXPECT_FALSE(IslandOf(dump, 2)["purchased"].get<bool>());
    EXPECT_EQ(dump["activeIsland"], 0) << "the camera has not moved there";
    EXPECT_TRUE(SavedGame()["islands"][1]["isPurchased"].get<bool>());
    EXPECT_EQ(Count(SocialEvents(), "island_unlocked"), 1);
}

TEST_F(IslandSceneTest, TheNewIslandCardWaitsForTheHeldPieceToBeLetGo) {
    // Areas 1 to 5 are already open, so the single tap on Area6 finishes the island and unlocks
    // the next.
    SaveGame(SavedFarm(5, false));
    PrefManager::SetMoney(25000);
    Load();
    StartPlay();
    auto* held = engine::GameObject::Create("Held")->AddComponent<FieldController>();
    // Stands in for a real drag: whoever asks for the selected field gets this one until the
    // answer is cleared.
    ActionManager::HasAnySelectedField.Assign(nullptr, HandlerKey{7}, [held] { return held; });
    // Takes a new dump on each call, because a Json built earlier doesn't follow later changes in
    // the panel.
    auto cardShown = [] { return Dump()["ui"]["IslandUnlockPanel"]["visible"].get<bool>(); };
    TapArea(0, 6);
    ASSERT_TRUE(IslandOf(Dump(), 1)["purchased"].get<bool>());
    Advance(1.0f);
    EXPECT_FALSE(cardShown()) << "the piece is still held";
    // The answer is cleared before the event is raised, so that a listener asking during the event
    // no longer finds a piece held.
    ActionManager::HasAnySelectedField.Clear();
    ActionManager::OnSelectedItemLeaved.Raise();
    Advance(0.4f);
    EXPECT_FALSE(cardShown());
    // 0.4 s and then 0.6 s after the release lie on either side of the half-second wait.
    Advance(0.2f);
    EXPECT_TRUE(cardShown()) << "half a second after the piece was let go";
    // This is 0.6 + 3.3 = 3.9 s after the release, past the 0.5 s wait plus 3 s on show.
    Advance(3.3f);
    EXPECT_FALSE(cardShown()) << "gone three seconds later";
}

TEST_F(IslandSceneTest, SavedPiecesAreRebuiltInOrderAfterTheActiveIslandIsAnnounced) {
    engine::Subscriptions subscriptions;
    GameData saved = SavedFarm(2, false);
    // On open land: the ring round the mill, and the near half of the first ring pair.
    FieldData dot;
    dot.shape = FieldShape::Dot;
    dot.plantType = PoolType::Corn;
    dot.position = {0.5f, 0.0f, 1.0f};
    dot.locatedCellCoords = {13.0f, 9.0f};
    FieldData hexa;
    hexa.shape = FieldShape::Hexa;
    hexa.plantType = PoolType::Wheat;
    hexa.position = {-1.0f, 0.0f, -0.5f};
    hexa.locatedCellCoords = {15.0f, 5.0f};
    saved.islands[0].locatedFields = {dot, hexa};
    SaveGame(saved);
    std::vector<std::string> heard;
    // Both handlers are in place before Load, because the announcement and the rebuilt pieces come
    // while the scene loads and would otherwise be missed.
    subscriptions += ActionManager::OnActiveIslandChanged.Subscribe(
        nullptr, HandlerKey{1}, [&](PlayGridController*) { heard.push_back("active"); });
    subscriptions += ActionManager::OnFieldLocated.Subscribe(
        nullptr, HandlerKey{2}, [&](FieldController* field) {
            heard.push_back(std::string(EnumName(field->Shape())) + " " +
                            std::string(EnumName(field->PlantType())));
            // The piece must already stand at its saved x when the event is raised, so listeners
            // can rely on its position.
            EXPECT_NEAR(field->transform()->position().x,
                        field->Shape() == FieldShape::Dot ? 0.5f : -1.0f, 1e-5f);
        });
    Load();
    // The camera announces the active island too; the island's own announcement comes right
    // before its pieces.
    ASSERT_GE(heard.size(), 3u);
    // Only the end of the list is compared, as the number of earlier "active" entries isn't fixed.
    // The ASSERT above keeps end() - 3 inside the list.
    std::vector<std::string> last(heard.end() - 3, heard.end());
    EXPECT_EQ(last, (std::vector<std::string>{"active", "Dot Corn", "Hexa Wheat"}));
}

TEST_F(IslandSceneTest, AFinishedIslandInTheSavedGameOpensNothingBeforePlay) {
    // Six open areas with Island2 unpurchased is a state that buying Area6 in play would not
    // leave. Loading opens the six areas again but must not treat that as a fresh completion.
    SaveGame(SavedFarm(6, false));
    Load();
    Json dump = Dump();
    EXPECT_EQ(StateOf(dump, 0, 6), "open");
    EXPECT_FALSE(IslandOf(dump, 1)["purchased"].get<bool>()) << "completions replayed at start";
}

TEST_F(IslandSceneTest, EachOpenedAreaWidensTheIslandCollider) {
    PrefManager::SetMoney(1000);
    Load();
    PlayGridController* grid = ActionManager::GetPlayGridController.Ask(IslandType::Island1);
    // The authored size is the base for both checks. Each open area adds 2 to x and z: one area
    // gives 2, three areas give 6, and the height stays as it was.
    engine::Vector3 authored = grid->defaultColliderSize;
    EXPECT_EQ(grid->islandCollider->size(), authored + engine::Vector3(2.0f, 0.0f, 2.0f));
    StartPlay();
    TapArea(0, 2);
    TapArea(0, 3);
    EXPECT_EQ(grid->activatedAreaCount, 3);
    EXPECT_EQ(grid->islandCollider->size(), authored + engine::Vector3(6.0f, 0.0f, 6.0f));
}

TEST_F(IslandSceneTest, ASavedGameThatDoesNotMatchTheIslandsLoadsWhatMatches) {
    GameData saved = SavedFarm(2, false);
    Island& island = saved.islands[0];
    // An area the island lacks, a repeat, and the last area, which never opens.
    island.activatedAreas = {AreaType::Area1, AreaType::Area9, AreaType::Area2, AreaType::Area2,
                             AreaType::Area7};
    TriGrid::Hexagon hex = TriGrid::MakeHexagon(8);
    engine::Vector2 real;
    // The coordinates come from the grid itself, so the entry is certain to name a real cell.
    // There is no break, so the last cell of ring 2 is the one used.
    for (const TriGrid::HexCell& cell : hex.cells) {
        if (cell.ring == 2)
            real = {static_cast<float>(cell.coord.x), static_cast<float>(cell.coord.y)};
    }
    // One entry matches no cell and the good one appears twice; a single copy of the good one must
    // survive.
    island.filledGrids = {GridData{{100.0f, 100.0f}, false}, GridData{real, false},
                          GridData{real, false}};
    SaveGame(saved);
    std::vector<std::string> warnings;
    // The sink captures the local list by reference, so the previous sink is put back right after
    // Load, before that list can go out of scope.
    engine::Debug::Sink previous =
        engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info)
                warnings.emplace_back(line);
        });
    Load();
    engine::Debug::SetSink(previous);

    Json dump = Dump();
    EXPECT_EQ(StateOf(dump, 0, 2), "open");
    EXPECT_EQ(StateOf(dump, 0, 3), "purchasable");
    EXPECT_EQ(StateOf(dump, 0, 7), "last");
    Island* record = ActionManager::GetIslandData.Ask(IslandType::Island1);
    EXPECT_EQ(record->activatedAreas, (std::vector<AreaType>{AreaType::Area1, AreaType::Area2}));
    EXPECT_EQ(record->filledGrids, (std::vector<GridData>{GridData{real, false}}));
    Json island1 = IslandOf(dump, 0);
    for (const Json& cell : island1["cells"]) {
        if (cell["coords"] == Json::array({real.x, real.y})) {
            EXPECT_FALSE(cell["empty"].get<bool>()) << "the matching filled cell is kept";
        }
    }
    int islandLines = 0;
    // Several things are wrong in this save, including an unknown area, a repeated one and a stray
    // cell, yet they must share one line naming Island1.
    for (const std::string& line : warnings)
        islandLines += line.find("Island1") != std::string::npos ? 1 : 0;
    EXPECT_EQ(islandLines, 1) << "said once";
}

TEST_F(IslandSceneTest, AGameSavedWithTheRingAreasLoadsWithWhatStandsOffOpenLandDropped) {
    // Saved when Area2 was the whole third ring: one piece on its near side, which Area2 still
    // holds, and one on its far side, which now belongs to Area3 and is closed.
    GameData saved = SavedFarm(2, false);
    Island& island = saved.islands[0];
    TriGrid::Hexagon hex = TriGrid::MakeHexagon(8);
    auto piece = [&hex](FieldShape shape, int x, int y) {
        FieldData data;
        data.shape = shape;
        data.plantType = PoolType::Corn;
        // A piece's saved position is measured from the middle of the hexagon, so the hexagon's
        // centre is taken off the cell's own.
        data.position = TriGrid::CellCentre({x, y}) - hex.centre;
        data.locatedCellCoords = {static_cast<float>(x), static_cast<float>(y)};
        return data;
    };
    island.locatedFields = {piece(FieldShape::Dot, 15, 5), piece(FieldShape::DotR, 15, 10)};
    // Filled cells are saved apart from the pieces, so both lists have to be trimmed together: a
    // cell left filled after its piece was dropped would stay blocked once its area opened.
    island.filledGrids = {GridData{{15.0f, 5.0f}, false}, GridData{{15.0f, 10.0f}, false},
                          GridData{{16.0f, 11.0f}, false}};
    SaveGame(saved);
    std::vector<std::string> warnings;
    engine::Debug::Sink previous =
        engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info)
                warnings.emplace_back(line);
        });
    Load();
    engine::Debug::SetSink(previous);

    Island* record = ActionManager::GetIslandData.Ask(IslandType::Island1);
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(record->locatedFields.size(), 1u);
    EXPECT_EQ(record->locatedFields[0].locatedCellCoords, engine::Vector2(15.0f, 5.0f));
    EXPECT_EQ(record->filledGrids, (std::vector<GridData>{GridData{{15.0f, 5.0f}, false}}));
    Json island1 = IslandOf(Dump(), 0);
    ASSERT_EQ(island1["pieces"].size(), 1u);
    for (const Json& cell : island1["cells"]) {
        if (cell["coords"] == Json::array({15, 10})) {
            EXPECT_FALSE(cell["open"].get<bool>());
            EXPECT_TRUE(cell["empty"].get<bool>()) << "free when its area opens";
        }
    }
    int islandLines = 0;
    for (const std::string& line : warnings)
        islandLines += line.find("Island1") != std::string::npos ? 1 : 0;
    EXPECT_EQ(islandLines, 1) << "said once";
    // The game is saved without them.
    StartPlay();
    Frames(3);
    EXPECT_EQ(SavedGame()["islands"][0]["locatedFields"].size(), 1u);
}

}  // namespace
