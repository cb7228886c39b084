// Buying mill upgrades as a player does: the card hands the purchase to the island's mill, which
// takes the price, raises the saved level and lengthens or speeds up its arm; the card then shows
// the next level at the next price.

#include "sdk/AnalyticsLog.h"
#include "tests/game/upgrades/UpgradeScene.h"

namespace upgrades_test {
namespace {

// Levels are counted from 0 in the dump and the save but from 1 on the cards, so level 1 reads "Lv
// 2". In these tests a level costs $100 plus $50 for each level already held of that kind on that
// island.
class MillUpgradeTest : public UpgradeScene {
protected:
    // Reads the running scene, while SavedLevels reads the saved game, so a level that works can
    // be told from one that is stored.
    Json Mill(int island = 0) { return Dump()["islands"][island]["mill"]; }
    Json SavedLevels(int island = 0) { return SavedGame()["islands"][island]["upgradeData"]; }
    // The parameters of every upgrade the publisher's analytics heard of.
    static std::vector<nlohmann::ordered_json> UpgradeEvents() {
        // The log is shared, so a test that counts these events relies on no earlier purchases
        // being left in it.
        std::vector<nlohmann::ordered_json> events;
        for (const sdk::AnalyticsCall& call : sdk::AnalyticsLog::Shared().CallsOf("publisher")) {
            if (call.event == "upgrade_button_event")
                events.push_back(call.params);
        }
        return events;
    }
};

TEST_F(MillUpgradeTest, ALengthBoughtForItsPriceReachesFartherAndTheNextCostsOneStepMore) {
    SaveFarm(4, 0);  // open cells beyond the arm's first reach
    LoadAndPlay(500);
    Json before = Mill();
    ASSERT_EQ(before["lengthLevel"], 0);
    OpenPanel();
    TapUi(kLength);
    Advance(1.0f);  // the arm stretches out

    EXPECT_EQ(Money(), 400);
    Json after = Mill();
    EXPECT_EQ(after["lengthLevel"], 1);
    EXPECT_GT(after["reachCells"].get<int>(), before["reachCells"].get<int>());
    EXPECT_GT(after["lapSeconds"].get<float>(), before["lapSeconds"].get<float>())
        << "a longer arm takes longer for a lap";
    EXPECT_EQ(SavedLevels()["lengthLevel"], 1);
    EXPECT_EQ(LevelLabel(kLength), "Lv 2");
    EXPECT_EQ(PriceLabel(kLength), "UPGRADE\n$150");
    EXPECT_EQ(PriceLabel(kSpeed), "UPGRADE\n$100") << "the other kind keeps its price";

    TapUi(kLength);
    // 500 - 100 - 150 leaves 250, and with two levels held the next one costs 100 + 2 * 50 = 200.
    EXPECT_EQ(Money(), 250);
    EXPECT_EQ(PriceLabel(kLength), "UPGRADE\n$200");

    std::vector<nlohmann::ordered_json> events = UpgradeEvents();
    ASSERT_EQ(events.size(), 2u);
    // Index 1 is the second purchase: the stored level is 2 by then, and the event reports it as
    // the card shows it, 3.
    EXPECT_EQ(events[1]["button_name"], "length_upgrade_button");
    EXPECT_EQ(events[1]["upgrade_level"], "3") << "the level shown after the purchase";
    EXPECT_EQ(events[1]["island"], "Island1");
}

TEST_F(MillUpgradeTest, ASpeedBoughtShortensTheLap) {
    // Exactly the price of the first level: a balance equal to the price is enough, and it leaves
    // 0.
    LoadAndPlay(100);
    float lap = Mill()["lapSeconds"].get<float>();
    OpenPanel();
    TapUi(kSpeed);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Mill()["speedLevel"], 1);
    EXPECT_LT(Mill()["lapSeconds"].get<float>(), lap);
    EXPECT_EQ(LevelLabel(kSpeed), "Lv 2");
    EXPECT_TRUE(AdMarkShown(kSpeed)) << "the $150 level is out of reach now";
}

TEST_F(MillUpgradeTest, AWatchedVideoGrantsTheLevelAndLeavesTheMoney) {
    // 40 is below the price of 100, so the tap leads to the video, and the level is granted
    // without touching the balance.
    LoadAndPlay(40);
    OpenPanel();
    TapUi(kLength);
    WatchVideo();
    EXPECT_EQ(Money(), 40);
    EXPECT_EQ(Mill()["lengthLevel"], 1);
    EXPECT_EQ(LevelLabel(kLength), "Lv 2");
    EXPECT_EQ(SavedLevels()["lengthLevel"], 1);
}

TEST_F(MillUpgradeTest, AtTheTopLevelTheMillSaysSoAndNothingChanges) {
    // The first number is the length level and the second the speed level, as the labels "Lv 6"
    // and "Lv 11" confirm. With 5000 in hand, lack of money cannot be what stops the purchase.
    SaveFarm(1, 0, [](tessel::GameData& saved) { saved.islands[0].upgradeData = {5, 10}; });
    LoadAndPlay(5000);
    OpenPanel();
    ASSERT_EQ(LevelLabel(kLength), "Lv 6");
    TapUi(kLength);
    TapUi(kSpeed);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Max level", "Max level"}));
    EXPECT_EQ(Money(), 5000);
    EXPECT_EQ(LevelLabel(kLength), "Lv 6");
    EXPECT_EQ(LevelLabel(kSpeed), "Lv 11");
    EXPECT_EQ(Mill()["lengthLevel"], 5);
}

TEST_F(MillUpgradeTest, LevelsBoughtOnTwoIslandsStayApartAfterARestart) {
    SaveFarm(1, 1);
    LoadAndPlay(1000);
    OpenPanel();
    TapUi(kLength);
    TapUi(kLength);
    // Moving the camera changes the active island, and the panel, still open, now shows and buys
    // for that one.
    MoveCameraOver(1);
    ASSERT_EQ(Dump()["activeIsland"], 1);
    EXPECT_EQ(LevelLabel(kLength), "Lv 1");
    TapUi(kSpeed);
    // The last 100 is the second island's first speed level, not raised by the two lengths bought
    // on the first; 650 remains.
    EXPECT_EQ(Money(), 1000 - 100 - 150 - 100);

    // Builds the scene anew, so the levels checked below can only come from what was saved.
    Load();
    Frames(2);
    StartPlaying();
    EXPECT_EQ(Mill(0)["lengthLevel"], 2);
    EXPECT_EQ(Mill(0)["speedLevel"], 0);
    EXPECT_EQ(Mill(1)["lengthLevel"], 0);
    EXPECT_EQ(Mill(1)["speedLevel"], 1);
    OpenPanel();
    EXPECT_EQ(Dump()["activeIsland"], 1) << "the island active last";
    // One speed level held here makes the next cost 150; back on the first island, two length
    // levels make it 200.
    EXPECT_EQ(PriceLabel(kSpeed), "UPGRADE\n$150");
    MoveCameraOver(0);
    EXPECT_EQ(PriceLabel(kLength), "UPGRADE\n$200");
}

}  // namespace
}  // namespace upgrades_test
