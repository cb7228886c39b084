// The "LENGTH" and "SPEED" cards of the upgrade panel: what they show, what a tap asks of the
// island in view, and the advertisement version while the player cannot pay.

#include "tests/game/upgrades/UpgradeScene.h"

namespace upgrades_test {
namespace {

using tessel::PrefManager;

class UpgradeButtonTest : public UpgradeScene {};

TEST_F(UpgradeButtonTest, AFreshIslandShowsTheFirstLevelAndPriceOnBothCards) {
    LoadAndPlay(500);
    OpenPanel();
    Json ui = Dump()["ui"];
    ASSERT_TRUE(ui[kLength]["visible"].get<bool>());
    ASSERT_TRUE(ui[kSpeed]["visible"].get<bool>());
    EXPECT_EQ(ui[kLength]["text"], "LENGTH");
    EXPECT_EQ(ui[kSpeed]["text"], "SPEED");
    // Both cards must start alike; the card's name is added to each message to show which one
    // failed.
    for (const char* card : {kLength, kSpeed}) {
        EXPECT_EQ(LevelLabel(card), "Lv 1") << card;
        EXPECT_EQ(PriceLabel(card), "UPGRADE\n$100") << card;
        EXPECT_FALSE(AdMarkShown(card)) << card;
    }
}

TEST_F(UpgradeButtonTest, ATapAsksTheIslandInViewForItsKindAtThePrice) {
    LoadAndPlay(500);
    // The recorder is set up after loading, because it needs the active island, and before the
    // taps, so that it catches both. The reference is to the live list, which fills as the
    // requests come in.
    auto& asked = RecordUpgrades(ActiveIsland());
    OpenPanel();
    TapUi(kLength);
    TapUi(kSpeed);
    // The requests are listed in the order of the taps, each with its kind and the price on its
    // card.
    EXPECT_EQ(asked, (std::vector<std::pair<UpgradeType, int>>{{UpgradeType::Length, 100},
                                                               {UpgradeType::Speed, 100}}));
}

TEST_F(UpgradeButtonTest, OneCoinBelowThePriceTurnsTheCardIntoAnAdvertisementButton) {
    LoadAndPlay(99);
    OpenPanel();
    EXPECT_TRUE(AdMarkShown(kLength));
    // The price text is emptied in this state, not merely covered by the mark.
    EXPECT_EQ(PriceLabel(kLength), "");
    EXPECT_TRUE(Card(kLength)->IsADButton());

    // 99 + 1 is exactly the price, and that already makes the card a paid one again.
    PrefManager::ChangeMoney(1);
    // The labels are read only after a frame has passed since the money changed.
    Frames(1);
    EXPECT_FALSE(AdMarkShown(kLength));
    EXPECT_EQ(PriceLabel(kLength), "UPGRADE\n$100");

    PrefManager::ChangeMoney(-1);
    Frames(1);
    EXPECT_TRUE(AdMarkShown(kLength)) << "and back when the balance drops again";
}

TEST_F(UpgradeButtonTest, AFinishedAdvertisementAsksForTheLevelFree) {
    LoadAndPlay(0);
    auto& asked = RecordUpgrades(ActiveIsland());
    OpenPanel();
    TapUi(kSpeed);
    // Confirms that the tap opened a rewarded video; otherwise the empty list below would prove
    // nothing.
    ASSERT_EQ(Network().openAd(), sdk::AdUnit::RewardedVideo);
    EXPECT_TRUE(asked.empty()) << "nothing before the video ends";
    WatchVideo();
    // A price of 0 is how a level earned by a video is asked for, so the balance is not touched.
    EXPECT_EQ(asked, (std::vector<std::pair<UpgradeType, int>>{{UpgradeType::Speed, 0}}));
    EXPECT_EQ(Money(), 0);
}

TEST_F(UpgradeButtonTest, AVideoClosedEarlyGrantsNothing) {
    LoadAndPlay(0);
    auto& asked = RecordUpgrades(ActiveIsland());
    OpenPanel();
    TapUi(kLength);
    // The video is closed before its end, so a toast comes in place of the request.
    WatchVideo(1.0f);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad is not completed!"});
}

TEST_F(UpgradeButtonTest, WithoutAVideoTheCardSaysSoOnce) {
    // The network's behaviour is set before the scene loads, so that there is no video from the
    // start.
    sdk::AdNetworkConfig::SetCurrent({sdk::AdFillMode::NoFill, 7});
    LoadAndPlay(0);
    auto& asked = RecordUpgrades(ActiveIsland());
    OpenPanel();
    TapUi(kLength);
    EXPECT_TRUE(asked.empty());
    // The whole list is compared, so a second toast for the same tap would fail the test.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad is not ready!"});
}

TEST_F(UpgradeButtonTest, EachIslandShowsItsOwnLevelsAndPrices) {
    SaveFarm(6, 1, [](tessel::GameData& saved) {
        saved.islands[0].upgradeData = {/*lengthLevel=*/2, /*speedLevel=*/5};
        saved.islands[1].upgradeData = {/*lengthLevel=*/0, /*speedLevel=*/1};
    });
    LoadAndPlay(1000);
    OpenPanel();
    // The labels are read anew at each call, so the same lambda serves before and after each move.
    auto shown = [this] {
        return std::vector<std::string>{LevelLabel(kLength), PriceLabel(kLength),
                                        LevelLabel(kSpeed), PriceLabel(kSpeed)};
    };
    // Level 2 shows as "Lv 3" at 100 + 2 * 50 = 200, and level 5 as "Lv 6" at 100 + 5 * 50 = 350.
    const std::vector<std::string> first{"Lv 3", "UPGRADE\n$200", "Lv 6", "UPGRADE\n$350"};
    const std::vector<std::string> second{"Lv 1", "UPGRADE\n$100", "Lv 2", "UPGRADE\n$150"};
    EXPECT_EQ(shown(), first);

    MoveCameraOver(1);
    ASSERT_EQ(Dump()["activeIsland"], 1);
    EXPECT_EQ(shown(), second);
    // The recorder is attached only now, because the active island has to be the second one.
    auto& asked = RecordUpgrades(ActiveIsland());
    TapUi(kSpeed);
    EXPECT_EQ(asked, (std::vector<std::pair<UpgradeType, int>>{{UpgradeType::Speed, 150}}));

    MoveCameraOver(0);
    // The first island shows its old values again, so neither the move nor the tap on the other
    // island changed them.
    EXPECT_EQ(shown(), first);
}

TEST_F(UpgradeButtonTest, ACardFollowsTheIslandInViewWhileThePanelIsClosed) {
    // Length level 4 costs 100 + 4 * 50 = 300 and speed level 0 costs 100. A balance of 150 lies
    // between them, so the two cards have to differ.
    SaveFarm(6, 1, [](tessel::GameData& saved) { saved.islands[1].upgradeData = {4, 0}; });
    LoadAndPlay(150);
    OpenPanel();
    // This second tap closes the panel, so the island changes while the cards are hidden.
    TapUi(kToggle);
    MoveCameraOver(1);
    OpenPanel();
    EXPECT_EQ(LevelLabel(kLength), "Lv 5");
    EXPECT_TRUE(AdMarkShown(kLength)) << "$300 is more than the player has";
    EXPECT_FALSE(AdMarkShown(kSpeed));
}

}  // namespace
}  // namespace upgrades_test
