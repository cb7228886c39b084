/*
 * Drives one drag through unusual endings, such as a release off screen, a press and release
 * within one frame, a second finger, a cancelled touch, lost focus or a scene reload. SetUp puts a
 * single Dot piece in the first shop slot, and most tests then carry it to a snapped hold over
 * (15, 9) before they disturb the gesture. SimulatedInput plays the finger over several frames,
 * while InputFeed injects single pointer events where exact timing or another pointer id matters.
 * The outcome is read from the state dump, the island record and the saved file, which have to
 * agree.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/SimulatedInput.h"
#include "game/fields/PlayerController.h"
#include "game/persistence/Island.h"
#include "tests/game/fields/PieceScene.h"

using namespace tessel;
using piece_test::Json;

namespace {

// However the finger behaves, a piece ends placed or back in its slot, and the saved game says
// the same as the screen.
class OddGesturesTest : public piece_test::PieceScene {
protected:
    void SetUp() override {
        LoadAndPlay();
        field = Generate(FieldShape::Dot, PoolType::Wheat);
    }
    // Picks the piece up and holds it snapped over (15, 9).
    void HoldOverFittingCell() {
        // The glide takes 10 frames and the 14 run here leave a few for the snap to settle. The
        // finger stays down, so the test decides how the hold ends.
        engine::SimulatedInput::Press(Feed(SlotPoint()));
        engine::SimulatedInput::Move(Feed(AimAt(15, 9)), 10);
        Frames(14);
        ASSERT_TRUE(Dump()["held"]["fits"].get<bool>());
    }
    void ExpectBackInSlot() {
        // The piece flies home over several frames, and ExpectHome compares its exact resting
        // position, so the wait has to come first.
        Frames(30);
        ExpectHome(field);
        EXPECT_TRUE(Dump()["held"].is_null());
        EXPECT_TRUE(Pieces().empty());
        EXPECT_TRUE(ActionManager::GetIslandData.Ask(IslandType::Island1)->filledGrids.empty());
    }
    void ExpectPlacedOnce() {
        EXPECT_TRUE(Slot()->IsEmpty());
        // Fatal, because the next line indexes the first piece.
        ASSERT_EQ(Pieces().size(), 1u);
        EXPECT_EQ(Pieces()[0]["coords"], Json::array({15, 9}));
        Json saved = SavedIsland();
        EXPECT_EQ(saved["locatedFields"].size(), 1u);
        // A Dot covers one cell, so one placement leaves exactly one filled cell. A second entry
        // here or in locatedFields would mean the drop was recorded twice.
        EXPECT_EQ(saved["filledGrids"].size(), 1u);
        EXPECT_TRUE(saved["fieldSlots"].empty());
    }

    FieldController* field = nullptr;
};

TEST_F(OddGesturesTest, ALetGoOutsideTheWindowSendsThePieceHome) {
    HoldOverFittingCell();
    // Far above the window: the pointer's ray goes over the horizon and meets nothing.
    engine::SimulatedInput::Move(Feed({540.0f, -4000.0f}), 3);
    engine::SimulatedInput::Release();
    Frames(6);
    ExpectBackInSlot();
}

TEST_F(OddGesturesTest, APressAndReleaseInOneFrameOrAOneFrameFlickIsATapThatTurnsThePiece) {
    engine::Vector2 slotPoint = Feed(SlotPoint());
    // Both events are queued before any frame runs, so the game never sees a frame with the finger
    // resting on the slot.
    engine::InputFeed::PointerDown(0, slotPoint);
    engine::InputFeed::PointerUp(0, slotPoint);
    Frames(20);
    EXPECT_EQ(Dump()["shop"][0]["shape"], static_cast<int>(FieldShape::DotR)) << "turned";
    // ExpectBackInSlot compares pointers, so the field is read again after each turn instead of
    // relying on the slot keeping the same object.
    field = Slot()->HoldingField();
    ASSERT_NE(field, nullptr);

    engine::InputFeed::PointerDown(0, slotPoint);
    Frames(1);
    engine::Vector2 target = Feed(AimAt(15, 9));
    // The jump to the farm and the release arrive in the same frame, so the piece is never seen
    // carried and must not be placed.
    engine::InputFeed::PointerMove(0, target);
    engine::InputFeed::PointerUp(0, target);
    Frames(20);
    field = Slot()->HoldingField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Dump()["shop"][0]["shape"], static_cast<int>(FieldShape::Dot)) << "turned back";
    ExpectBackInSlot();
}

TEST_F(OddGesturesTest, ASecondFingerNeitherDropsNorMovesThePiece) {
    HoldOverFittingCell();
    engine::Vector2 elsewhere = Feed(AimAt(13, 7));
    engine::InputFeed::PointerDown(4, elsewhere);
    // Press, move and lift of the second finger each get frames of their own. If pointer 4 had any
    // say, the target would leave (15, 9) or the piece would drop.
    Frames(2);
    engine::InputFeed::PointerMove(4, Feed(AimAt(17, 9)));
    Frames(2);
    engine::InputFeed::PointerUp(4, Feed(AimAt(17, 9)));
    Frames(2);
    Json held = Dump()["held"];
    ASSERT_FALSE(held.is_null()) << "still carried";
    EXPECT_EQ(held["target"], Json::array({15, 9}));

    engine::SimulatedInput::Release();
    Frames(4);
    ExpectPlacedOnce();
}

TEST_F(OddGesturesTest, ATouchTheSystemCancelsSendsThePieceHomeFromAFittingPlace) {
    HoldOverFittingCell();
    // The simulated finger is pointer 0; a call coming in takes the touch away where it is.
    engine::InputFeed::PointerCancel(0, Feed(AimAt(15, 9)));
    // The piece was snapped to a fitting cell, where a plain release would have placed it. Going
    // home therefore shows that a cancel is handled differently from a lift.
    Frames(4);
    engine::SimulatedInput::Clear();
    ExpectBackInSlot();
    EXPECT_TRUE(SavedIsland()["locatedFields"].empty());
}

TEST_F(OddGesturesTest, LosingTheFocusMidDragLetsGoWhereThePieceIs) {
    HoldOverFittingCell();
    // Unlike a cancel, this counts as a release at the current spot, so the snapped piece is
    // placed.
    engine::InputFeed::LiftAll();
    Frames(4);
    ExpectPlacedOnce();
    engine::SimulatedInput::Clear();
}

TEST_F(OddGesturesTest, LosingTheFocusOverNoFittingPlaceSendsThePieceHome) {
    engine::SimulatedInput::Press(Feed(SlotPoint()));
    // Over closed land two rows out from the open ring: nothing within reach takes the piece.
    engine::SimulatedInput::Move(Feed(AimAt(15, 12)), 10);
    Frames(14);
    ASSERT_FALSE(Dump()["held"]["fits"].get<bool>());
    engine::InputFeed::LiftAll();
    Frames(4);
    engine::SimulatedInput::Clear();
    ExpectBackInSlot();
}

TEST_F(OddGesturesTest, AReloadMidDragKeepsNothingHalfPlaced) {
    HoldOverFittingCell();
    // The finger is still down during the reload, and its release comes only afterwards, when it
    // must not place anything in the new scene. The field pointer belongs to the old scene and is
    // not used from here on.
    world->LoadScene("Main");
    Frames(3);
    engine::SimulatedInput::Release();
    Frames(4);
    EXPECT_TRUE(Dump()["held"].is_null());
    EXPECT_TRUE(Pieces().empty());
    EXPECT_TRUE(ActionManager::GetIslandData.Ask(IslandType::Island1)->filledGrids.empty());
    Json saved = SavedIsland();
    EXPECT_TRUE(saved["locatedFields"].empty());
    EXPECT_TRUE(saved["filledGrids"].empty());
    ASSERT_EQ(saved["fieldSlots"].size(), 1u) << "the piece is back in its slot after the reload";
    EXPECT_EQ(Dump()["shop"][0]["shape"], static_cast<int>(FieldShape::Dot));
}

}  // namespace
