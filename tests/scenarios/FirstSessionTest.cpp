#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/persistence/PrefManager.h"
#include "tests/scenarios/FirstSession.h"

namespace first_session {
namespace {

using tessel::PrefManager;

TEST_F(FirstSession, ANewPlayerLearnsTheGameAndOpensTheSecondIsland) {
    LoadAndPlay();
    ASSERT_EQ(Step(), "placing");

    PlayTheLessons();
    ASSERT_EQ(Step(), "done");
    EXPECT_EQ(Money(), 60) << "100, less two pieces and the second area";
    EXPECT_EQ(engine::Preferences::GetInt("Tutorial", -1), 0);
    EXPECT_EQ(PiecesOnFarm(), 4);
    Json saved = SavedGame();
    ASSERT_FALSE(saved.is_null());
    EXPECT_EQ(saved["islands"][0]["locatedFields"].size(), 4u);
    EXPECT_EQ(saved["islands"][0]["activatedAreas"].size(), 2u);

    // A piece bought after the lessons goes onto the new area.
    int bought = Count("field_purchased");
    ASSERT_TRUE(BuyAndPlaceWheat());
    EXPECT_EQ(PiecesOnFarm(), 5);
    EXPECT_GT(Count("field_purchased"), bought) << "the purchase is reported";

    // The mill turns, the plants grow and pay.
    ASSERT_TRUE(WaitForMoney(200, 60.0f)) << "money " << Money();
    EXPECT_GT(PrefManager::GetMoney(), 50);

    // A faster mill from the upgrade panel, which opens in the shop's place.
    TapUi("UpgradePanelButton");
    ASSERT_TRUE(Dump()["ui"]["SpeedUpgradeButton"]["visible"].get<bool>());
    TapUi("SpeedUpgradeButton");
    EXPECT_EQ(Dump()["islands"][0]["mill"]["speedLevel"], 1);
    TapUi("UpgradePanelButton");
    EXPECT_TRUE(Dump()["ui"]["FieldBuyButton_Wheat"]["visible"].get<bool>());

    // The next plant kind, then the areas one after another up to the last but one.
    TapUi("FieldBuyButton_Corn");
    EXPECT_EQ(Dump()["ui"]["FieldBuyButton_Corn"]["visible"], true);
    for (int area = 2; area <= 5; ++area) {
        SCOPED_TRACE("area " + std::to_string(area + 1));
        ASSERT_TRUE(WaitForMoney(30 + 10 * area, 60.0f)) << "money " << Money();
        TapArea(area);
        Wait(1.2f);  // the cells rise
        EXPECT_EQ(AreaState(area), "open");
    }
    Json dump = Dump();
    EXPECT_TRUE(dump["islands"][1]["purchased"].get<bool>()) << "the second island opened";
    EXPECT_TRUE(SavedGame()["islands"][1]["isPurchased"].get<bool>());
    EXPECT_EQ(Count("island_unlocked", "social"), 1);
}

}  // namespace
}  // namespace first_session
