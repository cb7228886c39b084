// The crop upgrade: every piece on the farm becomes an equal piece of its island's next plant
// kind, on the same cells, each plant keeping its growth, and the saved game follows.

#include <memory>
#include <vector>

#include "game/camera/CameraMovement.h"
#include "game/core/ActionManager.h"
#include "game/farming/PlantController.h"
#include "game/fields/FieldController.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/PrefManager.h"
#include "game/upgrades/ResourceUpgradeController.h"
#include "sdk/RemoteConfig.h"
#include "tests/game/fields/PieceScene.h"

namespace upgrades_test {
namespace {

using piece_test::Json;
using tessel::ActionManager;
using tessel::FieldController;
using tessel::FieldShape;
using tessel::GrowthState;
using tessel::PoolType;
using tessel::PrefManager;

// Gives each test its own remote settings and a farm without the tutorial, with helpers that place
// pieces, trigger the upgrade and turn both the live dump and the saved game into sorted rows of
// numbers that can be compared directly.
class CropUpgradeTest : public piece_test::PieceScene {
protected:
    CropUpgradeTest() {
        // The member is declared last in the class but is already built here, since default member
        // initialisers run before the constructor body. Tests may still change its values, because
        // the pointer is shared.
        sdk::RemoteConfig::SetCurrent(remote);
        remote->Set("inter_toggle", "false");
        PrefManager::SetTutorialActive(false);
    }
    ~CropUpgradeTest() override {
        // A fresh configuration replaces this test's one, so that its values do not reach the next
        // test.
        sdk::RemoteConfig::SetCurrent(std::make_shared<sdk::LocalRemoteConfig>());
    }

    // Buys the island's second area (its plant is Corn) at its price tag.
    void OpenSecondArea() {
        // This sets the balance rather than adding to it, so whatever the player had before is
        // lost.
        PrefManager::SetMoney(50);
        Json area = Dump()["islands"][0]["areas"][1];
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the area still closed.
        ASSERT_EQ(area["state"], "purchasable");
        Tap(area["screen"]);
        Frames(60);
        ASSERT_EQ(Dump()["islands"][0]["areas"][1]["state"], "open");
    }

    // Drops a piece on (x, y) and lets its plants grow to `states`.
    FieldController* Place(FieldShape shape, PoolType plant, int x, int y,
                           const std::vector<GrowthState>& states) {
        FieldController* field = Generate(shape, plant);
        DropOn(x, y);
        EXPECT_TRUE(field->IsLocated());
        // The loop stops at the shorter of the two lists. Plants without a given state keep the
        // growth they have, and an empty list leaves the whole piece as it was dropped.
        for (std::size_t i = 0; i < field->plants.size() && i < states.size(); ++i) {
            tessel::PlantController* spot = field->plants[i];
            // The plant is activated again with its own kind and price, so that only its growth
            // state changes.
            spot->ActivatePlant(field->ActiveGridController(), plant, spot->sellPrice, states[i]);
        }
        return field;
    }

    // Island1 and Island2 open, each with its first two areas.
    void SaveTwoIslands() {
        // This has to run before the scene is loaded, as it only writes the file the game starts
        // from.
        tessel::GameData saved;
        // All seven islands are written, but only the first two are bought and have open areas.
        for (int i = 0; i < 7; ++i) {
            tessel::Island island;
            island.islandType = static_cast<tessel::IslandType>(i);
            island.isPurchased = i < 2;
            if (i < 2)
                island.activatedAreas = {tessel::AreaType::Area1, tessel::AreaType::Area2};
            saved.islands.push_back(island);
        }
        std::ofstream(dataDir.path() / "GameData.json") << tessel::WriteGameDataDocument(saved);
    }
    // Puts the camera (and the slot with it) over an island and lets the physics steps see it.
    void MoveCameraOver(int island) {
        auto* camera = tessel::CameraMovement::Instance();
        engine::Vector3 at = camera->transform()->position();
        // Only x is changed; the camera keeps its height and depth.
        at.x = ActionManager::GetPlayGridController.Ask(static_cast<tessel::IslandType>(island))
                   ->transform()
                   ->position()
                   .x;
        camera->transform()->SetPosition(at);
        Frames(3);
    }
    void DropOnIsland(int x, int y, int island) {
        Json dump = Dump();
        for (const Json& cell : dump["islands"][island]["cells"]) {
            // The pointer is released on the cell one below the coordinates the piece will report:
            // for a piece at (13, 7) the drag ends on cell (13, 6).
            if (cell["coords"][0] == x && cell["coords"][1] == y - 1) {
                Drag(SlotPoint(), Point(cell["screen"]));
                return;
            }
        }
        // This is reached only when no cell matched. The failure is not fatal, so a caller that
        // depends on the piece should check that it landed.
        ADD_FAILURE() << "no cell " << x << "," << y - 1 << " on island " << island;
    }

    void UpgradeCrops() {
        // The offer's action is raised directly, so the tests need no button or video to start the
        // upgrade.
        ActionManager::OnOfferRWActivated.Raise(tessel::OfferType::UpgradeCropsOffer);
        Frames(2);
    }

    // (shape, plant, x, y) of each piece shown, and the growth of its plants.
    static std::vector<std::vector<int>> Shown(const Json& pieces) {
        std::vector<std::vector<int>> shown;
        for (const Json& piece : pieces) {
            std::vector<int> row{piece["shape"].get<int>(), piece["plant"].get<int>(),
                                 piece["coords"][0].get<int>(), piece["coords"][1].get<int>()};
            for (const Json& state : piece["plants"])
                row.push_back(state.get<int>());
            shown.push_back(row);
        }
        // Sorting makes the comparison independent of the order in which pieces are listed.
        // Expected rows must therefore be in sorted order too, by shape first, then plant, x and
        // y.
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    // (shape, plant, x, y) of each piece shown.
    static std::vector<std::vector<int>> Kinds(const Json& pieces) {
        // Cutting the rows after the sort keeps them in order, because the four numbers that
        // remain are the leading sort keys. Tests use this when growth may have moved on during
        // the test.
        std::vector<std::vector<int>> shown = Shown(pieces);
        for (std::vector<int>& row : shown)
            row.resize(4);
        return shown;
    }
    // (shape, plant, x, y) of each saved piece.
    static std::vector<std::vector<int>> Saved(const Json& island) {
        // The rows have the same four leading numbers as those from the dump but no growth, so
        // they compare with a Row made without states.
        std::vector<std::vector<int>> saved;
        for (const Json& field : island["locatedFields"])
            saved.push_back({field["shape"].get<int>(), field["plantType"].get<int>(),
                             field["locatedCellCoords"]["x"].get<int>(),
                             field["locatedCellCoords"]["y"].get<int>()});
        std::sort(saved.begin(), saved.end());
        return saved;
    }
    static std::vector<int> Row(FieldShape shape, PoolType plant, int x, int y,
                                std::vector<int> states = {}) {
        // Without states this gives the four numbers that Kinds and Saved return; with them it
        // matches a row of Shown.
        std::vector<int> row{static_cast<int>(shape), static_cast<int>(plant), x, y};
        row.insert(row.end(), states.begin(), states.end());
        return row;
    }

    std::shared_ptr<sdk::LocalRemoteConfig> remote = std::make_shared<sdk::LocalRemoteConfig>();
};

TEST_F(CropUpgradeTest, PiecesTakeTheNextKindOnTheirCellsAndKeepEveryPlantsGrowth) {
    LoadAndPlay();
    OpenSecondArea();
    FieldController* bar = Place(FieldShape::I0, PoolType::Wheat, 15, 9,
                                 {GrowthState::Water, GrowthState::Harvest, GrowthState::Seed});
    // Harvest is the number 2 in the rows below; Seed is 0 and Water is 1.
    Place(FieldShape::Dot, PoolType::Corn, 13, 7, {GrowthState::Harvest});
    // The growth is read back from the piece instead of reusing the requested list, because the
    // frames spent dropping the second piece may have let the bar's plants grow.
    std::vector<int> barStates;
    for (const tessel::PlantController* spot : bar->Plants())
        barStates.push_back(static_cast<int>(spot->CurrentState()));
    // This guards the index on the next line.
    ASSERT_GE(barStates.size(), 2u);
    ASSERT_EQ(barStates[1], static_cast<int>(GrowthState::Harvest));
    // The filled cells are taken from the save before the upgrade, since the old pieces are
    // replaced and the new ones have to fill exactly the same cells.
    Json cellsBefore = SavedIsland()["filledGrids"];

    UpgradeCrops();

    // Wheat's area is followed by Corn's, which is open; Corn's area is the last open one.
    EXPECT_EQ(Shown(Pieces()), (std::vector<std::vector<int>>{
                                   Row(FieldShape::Dot, PoolType::Corn, 13, 7, {2}),
                                   Row(FieldShape::I0, PoolType::Corn, 15, 9, barStates)}));
    Json saved = SavedIsland();
    EXPECT_EQ(Saved(saved),
              (std::vector<std::vector<int>>{Row(FieldShape::Dot, PoolType::Corn, 13, 7),
                                             Row(FieldShape::I0, PoolType::Corn, 15, 9)}));
    EXPECT_EQ(saved["filledGrids"], cellsBefore) << "the same cells stay filled";
}

TEST_F(CropUpgradeTest, WithOnlyTheFirstAreaOpenPiecesAreMadeAgainUnchanged) {
    LoadAndPlay();
    FieldController* dot = Place(FieldShape::Dot, PoolType::Wheat, 13, 7, {GrowthState::Water});
    // The reference reads as null once its object is destroyed, while the raw pointer would
    // dangle. It is the only way here to tell a new Wheat piece from the old one, as both look the
    // same in the dump.
    engine::Ref<FieldController> before(dot);
    UpgradeCrops();
    EXPECT_EQ(before.get(), nullptr) << "the old piece is gone";
    EXPECT_EQ(Shown(Pieces()),
              (std::vector<std::vector<int>>{Row(FieldShape::Dot, PoolType::Wheat, 13, 7, {1})}));
    EXPECT_EQ(Saved(SavedIsland()),
              (std::vector<std::vector<int>>{Row(FieldShape::Dot, PoolType::Wheat, 13, 7)}));
}

TEST_F(CropUpgradeTest, UpgradedPiecesAreUpgradedAgainAndComeBackAfterARestart) {
    LoadAndPlay();
    OpenSecondArea();
    Place(FieldShape::Dot, PoolType::Wheat, 13, 7, {GrowthState::Seed});
    UpgradeCrops();
    // The first upgrade turns Wheat into Corn. The second finds Corn in the last open area and
    // keeps the kind, but it still makes the piece again.
    UpgradeCrops();
    EXPECT_EQ(Shown(Pieces()),
              (std::vector<std::vector<int>>{Row(FieldShape::Dot, PoolType::Corn, 13, 7, {0})}));
    // After two rounds of replaced pieces there must still be one handler, so remaking a piece may
    // not add another.
    EXPECT_EQ(ActionManager::OnFieldLocated.size(), 1u);
    auto* crops = world->FindObjectOfType<tessel::ResourceUpgradeController>();
    ASSERT_NE(crops, nullptr);
    EXPECT_EQ(crops->locatedFields.size(), 1u) << "the list holds the new piece only";

    // Loading the scene again stands in for a restart: the piece can only come back from the saved
    // game.
    Load();
    Frames(2);
    EXPECT_EQ(Shown(Pieces()),
              (std::vector<std::vector<int>>{Row(FieldShape::Dot, PoolType::Corn, 13, 7, {0})}));
}

TEST_F(CropUpgradeTest, OneUpgradeReachesEveryIslandEachWithItsOwnNextKind) {
    SaveTwoIslands();
    LoadAndPlay();
    Generate(FieldShape::Dot, PoolType::Wheat);
    DropOnIsland(13, 7, 0);
    // The slot moves with the camera, so the first piece has to be placed before leaving Island1
    // and the second one is generated after arriving at Island2.
    MoveCameraOver(1);
    ASSERT_EQ(Dump()["activeIsland"], 1);
    Generate(FieldShape::Dot, PoolType::DragonFruit);
    DropOnIsland(13, 7, 1);
    // Checks that the drop worked, since a missed drop would only be recorded and the test would
    // go on.
    ASSERT_EQ(Pieces(1).size(), 1u);

    // Island2 is in view at this point, so the change on Island1 shows that the upgrade also
    // reaches islands out of view.
    UpgradeCrops();
    EXPECT_EQ(Kinds(Pieces(0)),
              (std::vector<std::vector<int>>{Row(FieldShape::Dot, PoolType::Corn, 13, 7)}));
    EXPECT_EQ(Kinds(Pieces(1)),
              (std::vector<std::vector<int>>{Row(FieldShape::Dot, PoolType::Lavender, 13, 7)}));
    EXPECT_EQ(Saved(SavedIsland(1)),
              (std::vector<std::vector<int>>{Row(FieldShape::Dot, PoolType::Lavender, 13, 7)}));
}

TEST_F(CropUpgradeTest, APieceDugOutBeforehandStaysGone) {
    LoadAndPlay();
    FieldController* dug = Place(FieldShape::Dot, PoolType::Wheat, 13, 7, {GrowthState::Seed});
    Place(FieldShape::I0, PoolType::Wheat, 15, 9, {});
    // No frame runs between digging and the upgrade, so the dug piece's object is still there when
    // the pieces are replaced.
    dug->DigField();
    UpgradeCrops();  // while the dug piece shrinks away
    Frames(30);
    UpgradeCrops();  // and after it has gone
    // Only the count is checked here; the saved rows below show that it is the bar that is left.
    EXPECT_EQ(Shown(Pieces()).size(), 1u);
    EXPECT_EQ(Saved(SavedIsland()),
              (std::vector<std::vector<int>>{Row(FieldShape::I0, PoolType::Wheat, 15, 9)}));
}

}  // namespace
}  // namespace upgrades_test
