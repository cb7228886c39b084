/*
 * Drops pieces from the first shop slot onto the farm or the bin and follows each one through the
 * slot, the dump, the piece's material and the saved file. A fitting piece must leave the slot and
 * fill its cells; one that does not fit must return and leave no trace in the records. Further
 * tests cover the look and haptic pulses during a drag and the rebuilding of placed pieces from
 * disk. Each test loads the scene before it generates a piece, and SavedIsland flushes pending
 * writes, so the file can be checked right after a drop.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/input/SimulatedInput.h"
#include "game/fields/PlayerController.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/MaterialManager.h"
#include "game/persistence/Island.h"
#include "game/persistence/PrefManager.h"
#include "sdk/Haptics.h"
#include "tests/game/fields/PieceScene.h"

using namespace tessel;
using piece_test::Json;

namespace {

// Island1 of a new game: the first ring around the mill is open. Row 9 is empty from x 13 to 17,
// (15, 8) lies under the mill, (18, 9) is closed, and (15, 12) lies on closed land two rows out
// from the open ring, farther than a dragged piece reaches for a fitting anchor.
class PlacementTest : public piece_test::PieceScene {
protected:
    // Returns a reference, so the manager has to exist already; every caller loads the scene
    // first.
    Velmora::MaterialManager& Materials() {
        return *Velmora::FindManager<Velmora::MaterialManager>();
    }
};

TEST_F(PlacementTest, APieceDroppedWhereItFitsIsPlacedRecordedAndGrowing) {
    LoadAndPlay();
    FieldController* field = Generate(FieldShape::I0, PoolType::Corn);
    DropOn(15, 9);

    EXPECT_TRUE(Slot()->IsEmpty()) << "the slot let go of it";
    EXPECT_TRUE(Dump()["shop"][0]["shape"].is_null());
    EXPECT_TRUE(Dump()["held"].is_null());
    Json pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]["shape"], static_cast<int>(FieldShape::I0));
    EXPECT_EQ(pieces[0]["plant"], static_cast<int>(PoolType::Corn));
    EXPECT_EQ(pieces[0]["coords"], Json::array({15, 9}));
    EXPECT_EQ(pieces[0]["plants"], Json::array({0, 0, 0, 0})) << "every plant starts as a seed";
    EXPECT_EQ(field->CurrentMaterial(), Materials().GetFieldMat(PoolType::Corn));
    // The bar's anchor is not its end: placed on (15, 9) it covers x 13 to 16, from two cells left
    // of the anchor to one right of it. That leaves x 17 as the only free cell of the row, which
    // the next check confirms.
    for (int x = 13; x <= 16; ++x)
        EXPECT_FALSE(Cell(x, 9)["empty"].get<bool>()) << x;
    EXPECT_TRUE(Cell(17, 9)["empty"].get<bool>());

    Json saved = SavedIsland();
    EXPECT_TRUE(saved["fieldSlots"].empty()) << "the slot's record is gone";
    ASSERT_EQ(saved["locatedFields"].size(), 1u);
    const Json& record = saved["locatedFields"][0];
    EXPECT_EQ(record["shape"], static_cast<int>(FieldShape::I0));
    EXPECT_EQ(record["plantType"], static_cast<int>(PoolType::Corn));
    // The save keeps the anchor as an object with x and y, where the dump shows it as an array.
    EXPECT_EQ(record["locatedCellCoords"], Json({{"x", 15.0}, {"y", 9.0}}));
    for (int x = 13; x <= 16; ++x)
        EXPECT_TRUE(HasFilled(saved, x, 9)) << x;
    EXPECT_FALSE(HasFilled(saved, 17, 9));
}

// One drop that must fail. The text in why also becomes the test's name, so it has to stay unique
// once its spaces are replaced. The coordinates are the anchor aimed at, and the finger goes one
// row lower: for (15, 12) it points at cell (15, 11).
struct MisfitCase {
    const char* why;
    FieldShape shape;
    int x, y;
};

class MisfitTest : public PlacementTest, public ::testing::WithParamInterface<MisfitCase> {};

TEST_P(MisfitTest, APieceThatDoesNotFitFliesBackToItsSlotAndNothingIsRecorded) {
    LoadAndPlay();
    FieldController* field = Generate(GetParam().shape, PoolType::Wheat);
    DropOn(GetParam().x, GetParam().y);
    // Gives the piece time to fly back, since ExpectHome checks its exact resting position.
    Frames(30);

    ExpectHome(field);
    EXPECT_EQ(field->CurrentMaterial(), Materials().DefaultFieldMat());
    EXPECT_TRUE(Pieces().empty());
    // The record in memory is checked as well as the file, so a placement that was noted but not
    // yet written would also show.
    Island* record = ActionManager::GetIslandData.Ask(IslandType::Island1);
    EXPECT_TRUE(record->locatedFields.empty());
    EXPECT_TRUE(record->filledGrids.empty());
    Json saved = SavedIsland();
    EXPECT_TRUE(saved["locatedFields"].empty());
    EXPECT_TRUE(saved["filledGrids"].empty());
    ASSERT_EQ(saved["fieldSlots"].size(), 1u) << "the piece still waits in its slot";
    // The shape must be the one generated: a failed drag does not turn the piece the way a tap
    // would.
    EXPECT_EQ(saved["fieldSlots"][0]["holdingShape"], static_cast<int>(GetParam().shape));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MisfitTest,
    ::testing::Values(MisfitCase{"a hexagon on the ring one row wide", FieldShape::Hexa, 15, 9},
                      MisfitCase{"a bar over closed land", FieldShape::I0, 15, 12},
                      MisfitCase{"a triangle over closed land", FieldShape::DotR, 15, 12}),
    [](const auto& info) {
        std::string name = info.param.why;
        // Test names may hold only letters, digits and underscores. The cast matters because
        // isalnum is undefined for a negative char.
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(PlacementTest, APieceDroppedOnTheBinIsGoneWithinHalfASecondAndCostsNothing) {
    PrefManager::SetMoney(30);
    LoadAndPlay();
    FieldController* field = Generate(FieldShape::I0, PoolType::Corn);
    // Destroying the piece clears this reference, so its end can be tested without touching a dead
    // object through the raw pointer.
    engine::Ref<FieldController> watched = field;
    engine::SimulatedInput::Press(Feed(SlotPoint()));
    engine::SimulatedInput::Move(Feed(Point(Dump()["ui"]["TrashButton"]["screen"])), 10);
    engine::SimulatedInput::Release();
    // The glide alone takes 10 of these frames, so the slot is checked just after the release,
    // while the piece itself gets 30 more frames to disappear.
    Frames(12);
    EXPECT_TRUE(Slot()->IsEmpty()) << "the slot is empty at once";
    Frames(30);
    EXPECT_EQ(watched.get(), nullptr) << "thrown away";
    Json dump = Dump();
    EXPECT_EQ(dump["money"], 30);
    EXPECT_TRUE(Pieces().empty());
    Json saved = SavedIsland();
    EXPECT_TRUE(saved["fieldSlots"].empty());
    EXPECT_TRUE(saved["locatedFields"].empty());
}

TEST_F(PlacementTest, ASecondPieceNeverSharesACellWithTheFirst) {
    LoadAndPlay();
    Generate(FieldShape::Dot, PoolType::Wheat);
    DropOn(15, 9);
    ASSERT_EQ(Pieces().size(), 1u);

    // With (15, 9) taken, row 9 has only two free runs of two cells, x 13 to 14 and x 16 to 17,
    // and the bar needs four in a row. Snapping to a neighbour cannot help it either.
    FieldController* second = Generate(FieldShape::I0, PoolType::Corn);
    DropOn(15, 9);
    // Only the slot's hold on the piece is checked, because no time is given for the flight back
    // that ExpectHome would need.
    EXPECT_EQ(Slot()->HoldingField(), second) << "sent back";
    EXPECT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(SavedIsland()["locatedFields"].size(), 1u);
}

TEST_F(PlacementTest, WhileAPieceIsDraggedPlacedPiecesFadeAndTakeTheirOwnLookAfter) {
    LoadAndPlay();
    FieldController* first = Generate(FieldShape::Dot, PoolType::Wheat);
    DropOn(15, 9);
    FieldController* second = Generate(FieldShape::Dot, PoolType::Tomato);

    engine::SimulatedInput::Press(Feed(SlotPoint()));
    engine::SimulatedInput::Move(Feed(AimAt(13, 9)), 20);
    // The drag is stopped while still held, since the fade on placed pieces and the fit material
    // on the carried one last only as long as the drag.
    Frames(24);
    EXPECT_EQ(first->CurrentMaterial(), Materials().FieldFadeMat());
    Json held = Dump()["held"];
    EXPECT_EQ(held["plant"], static_cast<int>(PoolType::Tomato));
    EXPECT_EQ(held["fits"], true);
    EXPECT_EQ(held["target"], Json::array({13, 9}));
    EXPECT_EQ(second->CurrentMaterial(), Materials().FieldFitMat());

    engine::SimulatedInput::Release();
    Frames(3);
    // Both pieces must return to the material of their own plant. Using two different plants would
    // expose one look being applied to both.
    EXPECT_EQ(first->CurrentMaterial(), Materials().GetFieldMat(PoolType::Wheat));
    EXPECT_EQ(second->CurrentMaterial(), Materials().GetFieldMat(PoolType::Tomato));
}

TEST_F(PlacementTest, ASnapPulsesOnceHoweverLongThePieceStaysAndAgainAfterFloating) {
    LoadAndPlay();
    Generate(FieldShape::Dot, PoolType::Wheat);
    // Counts the light pulses logged since the last ClearPlayed, leaving other kinds of pulse out.
    auto lights = [] {
        int n = 0;
        for (sdk::HapticPulse pulse : sdk::Haptics::Current().played())
            n += pulse == sdk::HapticPulse::Light ? 1 : 0;
        return n;
    };

    engine::SimulatedInput::Press(Feed(SlotPoint()));
    engine::SimulatedInput::Move(Feed(AimAt(13, 9)), 10);
    Frames(12);
    ASSERT_TRUE(Dump()["held"]["fits"].get<bool>());
    // At least one, not exactly one, because the glide from the slot may snap to other anchors on
    // its way.
    ASSERT_GE(lights(), 1) << "the snap pulsed";
    // Clearing here makes the next count cover only the frames in which the finger rests. The log
    // is not cleared again, so the final count of one covers the whole trip out and back.
    sdk::Haptics::Current().ClearPlayed();
    Frames(40);
    EXPECT_EQ(lights(), 0) << "staying snapped pulses no more";

    // Over closed land two rows out nothing in reach takes it.
    engine::SimulatedInput::Move(Feed(AimAt(15, 12)), 5);
    Frames(10);
    EXPECT_FALSE(Dump()["held"]["fits"].get<bool>());
    engine::SimulatedInput::Move(Feed(AimAt(13, 9)), 5);
    Frames(10);
    EXPECT_EQ(lights(), 1) << "snapping again pulses again";
    engine::SimulatedInput::Release();
    Frames(3);
}

TEST_F(PlacementTest, ARestartRebuildsEveryPlacedPieceOnItsCells) {
    LoadAndPlay();
    Generate(FieldShape::I0, PoolType::Corn);
    DropOn(15, 9);
    Generate(FieldShape::Dot, PoolType::Tomato);
    DropOn(13, 7);
    // A copy of the dump, so it outlives the scene that is about to be replaced.
    Json before = Pieces();
    ASSERT_EQ(before.size(), 2u);
    // Called for its flush alone: the second Load reads the game from disk, and a write still
    // pending would be missing there.
    SavedIsland();

    Load();
    Frames(2);
    Json after = Pieces();
    ASSERT_EQ(after.size(), 2u);
    // Pieces are compared by index, so the rebuild must also keep their order. Equal screen points
    // show that they stand in the same place, not merely under the same coordinates.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]["shape"], before[i]["shape"]);
        EXPECT_EQ(after[i]["plant"], before[i]["plant"]);
        EXPECT_EQ(after[i]["coords"], before[i]["coords"]);
        EXPECT_EQ(after[i]["screen"], before[i]["screen"]);
    }
    for (int x = 13; x <= 16; ++x)
        EXPECT_FALSE(Cell(x, 9)["empty"].get<bool>()) << x;
    EXPECT_FALSE(Cell(13, 7)["empty"].get<bool>());

    // The rebuilt pieces still block their cells: a second bar on the first one's row has no
    // room anywhere in reach.
    StartPlaying();
    FieldController* third = Generate(FieldShape::I0, PoolType::Wheat);
    DropOn(15, 9);
    Frames(30);
    ExpectHome(third);
    EXPECT_EQ(Pieces().size(), 2u);
}

}  // namespace
