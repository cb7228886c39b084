/*
 * Plays the first-run lessons by dragging and tapping, and checks the step, the pieces, the money
 * and the instruction shown along the way. The first test takes the whole path: three placements,
 * buying, discarding, buying again, turning, placing the bought piece and opening an area. The
 * others cover the ways off that path: no discard button, a drop in the wrong place, an area
 * lesson left alone, and restarts during and after the lessons. The steps build on each other, so
 * the order of the gestures matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "tests/game/tutorial/TutorialScene.h"

namespace tutorial_test {
namespace {

using tessel::PrefManager;

// Shape numbers as Shapes() lists them for the slots, where -1 means an empty slot. Turning a
// piece changes its number: a tap takes 6 to 7.
constexpr int kI0 = 2, kIR1 = 6, kIR2 = 7, kL0 = 8;

class TutorialFlowTest : public TutorialScene {
protected:
    TutorialFlowTest() {
        // A count and not a flag, so that lessons ending twice would show. It is added before any
        // scene is loaded.
        tessel::ActionManager::OnTutorialComplete.Add([this] { ++completions; });
    }
    int completions = 0;
};

TEST_F(TutorialFlowTest, ANewGameWalksThroughEveryLessonInOrder) {
    // Stored before loading, so the 100 seen afterwards must come from the lessons.
    PrefManager::SetMoney(7);
    LoadAndPlay();
    EXPECT_EQ(Money(), 100) << "the lessons start with 100 whatever was stored";
    EXPECT_EQ(Shapes(), (std::vector<int>{kI0, kI0, kIR2}));
    EXPECT_FALSE(Dump()["ui"]["DigButton"]["interactable"].get<bool>());
    EXPECT_FALSE(Dump()["ui"]["TriangleButton"]["interactable"].get<bool>());

    // Placement lessons: only the lesson's own cells take a piece, only its slot can be touched.
    const std::vector<std::vector<std::string>> lessonCells = {{"14,6", "15,6", "16,6", "17,6"},
                                                               {"13,9", "14,9", "15,9", "16,9"},
                                                               {"12,7", "12,8", "13,6", "13,7"}};
    // Lesson n + 1 uses slot n, its own list of cells and its own anchor.
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE("placement lesson " + std::to_string(n + 1));
        EXPECT_EQ(Step(), "placing");
        EXPECT_EQ(Tutorial()["lesson"], n + 1);
        std::vector<std::string> free = FreeCells();
        // The expected cells are in text order, so sorting makes the comparison independent of the
        // order in which the free cells are listed.
        std::sort(free.begin(), free.end());
        EXPECT_EQ(free, lessonCells[static_cast<std::size_t>(n)]);
        Wait(0.5f);
        EXPECT_FALSE(Tutorial()["hand"].is_null()) << "the hand shows the gesture";
        EXPECT_EQ(Instruction(), "Drag the piece onto the glowing cells");
        EXPECT_EQ(Dump()["ui"]["TutorialCount"]["text"], std::to_string(n + 1) + "/3");
        EXPECT_TRUE(Dump()["ui"]["TutorialCount"]["visible"].get<bool>());
        // Tries the next slot's piece on the current lesson's cells, which must leave it in its
        // slot. The third lesson has no next slot, hence the limit.
        if (n < 2) {
            DragSlotTo(n + 1, kLessonAnchors[n]);
            EXPECT_EQ(Shapes()[static_cast<std::size_t>(n + 1)], n == 0 ? kI0 : kIR2)
                << "the next slot cannot be touched yet";
        }
        DragSlotTo(n, kLessonAnchors[n]);
        EXPECT_EQ(PiecesOnFarm(), n + 1);
    }

    // Buy lesson: the hand over the first plant button, which alone is buyable.
    EXPECT_EQ(Step(), "buying");
    EXPECT_TRUE(Tutorial()["hand"].is_null());
    EXPECT_FALSE(Tutorial()["uiHand"].is_null());
    EXPECT_EQ(Instruction(), "Tap the wheat to buy a new piece");
    EXPECT_TRUE(PrefManager::IsTutorialActive());
    TapUi("FieldBuyButton_Wheat");
    // The wheat costs 10, so 100 becomes 90.
    EXPECT_EQ(Money(), 90);
    EXPECT_EQ(Shapes()[0], kL0) << "the first purchase gets the discard lesson's piece";
    EXPECT_TRUE(PrefManager::IsTutorialActive()) << "kept until the lessons end";
    EXPECT_FALSE(Dump()["ui"]["TutorialCount"]["visible"].get<bool>());

    // Discard lesson, half a second later: the first slot's discard button.
    EXPECT_EQ(Step(), "discarding");
    Wait(0.6f);
    EXPECT_EQ(Instruction(), "Tap the red cross to throw a piece away");
    EXPECT_TRUE(Dump()["ui"]["DiscardButton_0"]["visible"].get<bool>());
    TapUi("DiscardButton_0");
    // The discard gets a few frames to go through before the slot is read as empty.
    Frames(4);
    EXPECT_EQ(Shapes()[0], -1);
    EXPECT_EQ(Step(), "buying") << "the buy lesson once more";
    TapUi("FieldBuyButton_Wheat");
    // 90 less 10 again: throwing the piece away paid nothing back.
    EXPECT_EQ(Money(), 80);
    EXPECT_EQ(Shapes()[0], kIR1);

    // Tap lesson, then the bought piece placed where it fits once turned.
    EXPECT_EQ(Step(), "tapping");
    EXPECT_EQ(Instruction(), "Tap a piece to turn it");
    TapSlot(0);
    // The piece must be turned first, since the step moves on to placing only after this.
    EXPECT_EQ(Shapes()[0], kIR2);
    Frames(2);
    EXPECT_EQ(Step(), "placingBought");
    Wait(0.5f);
    EXPECT_EQ(Instruction(), "Now drag it onto the glowing cells");
    EXPECT_FALSE(Tutorial()["hand"].is_null()) << "the hand shows where the turned piece goes";
    DragSlotTo(0, kBoughtPieceAnchor);
    EXPECT_EQ(PiecesOnFarm(), 4);

    // Area lesson: the hand at the next area's price tag; buying it ends the lessons.
    EXPECT_EQ(Step(), "area");
    EXPECT_EQ(Instruction(), "Tap the price tag to open more land");
    EXPECT_FALSE(Tutorial()["hand"].is_null());
    // Still zero just before the area is bought, so the count of 1 below comes from that purchase.
    EXPECT_EQ(completions, 0);
    TapArea(1);
    EXPECT_EQ(Step(), "done");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Dump()["islands"][0]["areas"][1]["state"], "open");
    EXPECT_TRUE(Dump()["ui"]["DigButton"]["interactable"].get<bool>());
    EXPECT_TRUE(Tutorial()["hand"].is_null());
    EXPECT_EQ(Instruction(), "Well done!") << "the end is celebrated";
    engine::GameObject* confetti = world->Find("Confetti");
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(confetti->activeInHierarchy());
    EXPECT_FALSE(PrefManager::IsTutorialActive());
    // The fallback of -1 shows that 0 was really stored and is not just a missing entry.
    EXPECT_EQ(engine::Preferences::GetInt("Tutorial", -1), 0);
    Wait(4.0f);
    EXPECT_EQ(Instruction(), "") << "the card goes after a moment";
    EXPECT_EQ(completions, 1) << "the end's delay does not end the lessons again";

    Json saved = SavedGame();
    ASSERT_FALSE(saved.is_null());
    // Three lesson pieces and the bought one have reached the saved game.
    EXPECT_EQ(saved["islands"][0]["locatedFields"].size(), 4u);
}

TEST_F(TutorialFlowTest, WithoutTheDiscardButtonTheBuyLessonLeadsStraightToTheTapLesson) {
    // Set before the scene is loaded, as in the other tests that go without the discard lesson.
    remote->Set("discard_button_status", "false");
    LoadAndPlay();
    PlaceLessonPieces();
    ASSERT_EQ(Step(), "buying");
    TapUi("FieldBuyButton_Wheat");
    EXPECT_EQ(Step(), "tapping");
    // With the button on, the first purchase gives shape 8 and only the second gives 6; here 6
    // comes at once.
    EXPECT_EQ(Shapes()[0], kIR1) << "the discard lesson's piece is left out";
    EXPECT_FALSE(Dump()["ui"]["DiscardButton_0"]["visible"].get<bool>());
}

TEST_F(TutorialFlowTest, APieceDroppedOutsideTheLessonCellsGoesBackAndTheGestureRestarts) {
    LoadAndPlay();
    DragSlotTo(0, kLessonAnchors[0]);
    ASSERT_EQ(Tutorial()["lesson"], 2);
    Wait(0.5f);
    // Slot 1 holds the second lesson's piece, so the slot is the right one and only the target is
    // wrong.
    DragSlotTo(1, kLessonAnchors[2]);  // the third lesson's cells are not free yet
    EXPECT_EQ(PiecesOnFarm(), 1);
    EXPECT_EQ(Shapes()[1], kI0) << "the piece is back in its slot";
    EXPECT_EQ(Tutorial()["lesson"], 2);
    EXPECT_EQ(Instruction(), "Drag the piece onto the glowing cells");
    // A short wait before looking, as the hand is not checked right after the drop.
    Wait(0.4f);
    EXPECT_FALSE(Tutorial()["hand"].is_null()) << "the gesture is shown again";
}

TEST_F(TutorialFlowTest, TheAreaLessonEndsByItselfAndALaterPurchaseDoesNotEndItAgain) {
    remote->Set("discard_button_status", "false");
    LoadAndPlay();
    PlaceLessonPieces();
    // Without the discard lesson a single purchase gives the piece to turn, so buying, tapping and
    // dragging lead straight to the area lesson.
    TapUi("FieldBuyButton_Wheat");
    TapSlot(0);
    DragSlotTo(0, kBoughtPieceAnchor);
    ASSERT_EQ(Step(), "area");
    // Nothing is touched during this wait, so the lesson can only end by time.
    Wait(3.6f);
    EXPECT_EQ(Step(), "done");
    EXPECT_EQ(completions, 1);
    // The area can still be bought after the lessons are over: it opens, and the count stays at 1.
    TapArea(1);
    EXPECT_EQ(Dump()["islands"][0]["areas"][1]["state"], "open");
    EXPECT_EQ(completions, 1);
}

TEST_F(TutorialFlowTest, ARestartAfterTheLessonsStartsANormalGame) {
    remote->Set("discard_button_status", "false");
    LoadAndPlay();
    FollowToTheEnd();
    ASSERT_EQ(Step(), "done");
    // Read after the lessons have spent their part, so it can be told from the 100 that a new
    // start of the lessons would set.
    int money = Money();
    Frames(2);
    Restart();
    // "done" is the step when the lessons have just ended; after a restart they do not run at all
    // and the step is "off".
    EXPECT_EQ(Step(), "off");
    EXPECT_EQ(Money(), money) << "the money is no longer set";
    EXPECT_TRUE(Tutorial()["hand"].is_null());
    EXPECT_EQ(Instruction(), "");
    // The pieces placed during the lessons are still on the farm after the restart.
    EXPECT_EQ(PiecesOnFarm(), 4);
    EXPECT_TRUE(Dump()["ui"]["DigButton"]["interactable"].get<bool>());
    EXPECT_TRUE(Dump()["ui"]["SettingsButton"]["visible"].get<bool>());
}

TEST_F(TutorialFlowTest, ARestartDuringThePlacementLessonsGoesOnWithTheNextLesson) {
    LoadAndPlay();
    DragSlotTo(0, kLessonAnchors[0]);
    Frames(2);
    // Restarts the level through the game manager and not through the Restart helper, so the test
    // itself lets frames pass and starts play again.
    Velmora::GameManager::Instance()->RestartLevel();
    Frames(3);
    StartPlaying();
    Frames(2);
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(Step(), "placing");
    EXPECT_EQ(Tutorial()["lesson"], 2) << "the first lesson's cells are already covered";
    // The lessons go on with slots 1 and 2. Two more pieces make three, so the one placed before
    // the restart was kept.
    DragSlotTo(1, kLessonAnchors[1]);
    DragSlotTo(2, kLessonAnchors[2]);
    EXPECT_EQ(PiecesOnFarm(), 3);
    EXPECT_EQ(Step(), "buying");
}

}  // namespace
}  // namespace tutorial_test
