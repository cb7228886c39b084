// A lesson's piece dropped in the bin while the lesson waits for it to be placed or turned: the
// lesson gives it back to its slot as it was carried and goes on, and a restart meanwhile neither
// loses the piece nor hands it out twice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/tutorial/TutorialScene.h"

namespace tutorial_test {
namespace {

struct BinCase {
    const char* step;
    int lesson;  // the placement lesson's number, 0 for the others
    const char* instruction;
};

class TutorialBinTest : public TutorialScene, public ::testing::WithParamInterface<BinCase> {
protected:
    // Carries the slot's piece to the bin and lets go there; it is still shrinking into the bin
    // when this returns.
    void Bin(int slot) {
        Drag(Point(Dump()["shop"][slot]["screen"]), Point(Dump()["ui"]["TrashButton"]["screen"]),
             20);
    }
};

TEST_P(TutorialBinTest, ALessonPieceThrownInTheBinComesBackAndTheLessonGoesOn) {
    const BinCase c = GetParam();
    LoadAndPlay();
    for (int guard = 0; guard < 16; ++guard) {
        if (Step() == c.step && (c.lesson == 0 || Tutorial()["lesson"] == c.lesson))
            break;
        FollowTheLesson();
    }
    ASSERT_EQ(Step(), c.step);
    const int slot = c.lesson > 0 ? c.lesson - 1 : 0;
    const std::vector<int> shapes = Shapes();
    const int pieces = PiecesOnFarm() + PiecesInShop();
    const int money = Money();

    Bin(slot);
    EXPECT_EQ(Step(), c.step) << "the lesson waits on";
    EXPECT_EQ(Shapes(), shapes) << "the piece is back in its slot as it was carried";
    Wait(1.0f);
    EXPECT_NEAR(Money(), money, 6) << "and costs nothing again (a crop may land meanwhile)";
    EXPECT_EQ(Instruction(), c.instruction);
    Json tutorial = Tutorial();
    EXPECT_TRUE(!tutorial["hand"].is_null() || !tutorial["uiHand"].is_null())
        << "the gesture is shown again";

    // Once more, and the game closed before the piece has even shrunk into the bin.
    Bin(slot);
    Restart();
    EXPECT_EQ(Step(), c.step);
    EXPECT_EQ(Shapes(), shapes);
    EXPECT_EQ(PiecesOnFarm() + PiecesInShop(), pieces) << "no piece lost, none given twice";

    std::vector<std::string> rest = FollowToTheEnd();
    EXPECT_EQ(Step(), "done") << "after " << (rest.empty() ? "" : rest.back());
    EXPECT_EQ(PiecesOnFarm(), 4) << "three lesson pieces and the bought one";
    EXPECT_EQ(PiecesInShop(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialBinTest,
    ::testing::Values(BinCase{"placing", 1, "Drag the piece onto the glowing cells"},
                      BinCase{"placing", 3, "Drag the piece onto the glowing cells"},
                      BinCase{"tapping", 0, "Tap a piece to turn it"},
                      BinCase{"placingBought", 0, "Now drag it onto the glowing cells"}),
    [](const ::testing::TestParamInfo<BinCase>& info) {
        return std::string(info.param.step) + std::to_string(info.param.lesson);
    });

}  // namespace
}  // namespace tutorial_test
