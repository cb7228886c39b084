/*
 * Takes one offer through being accepted, an upgrade bought while it runs and its expiry,
 * comparing the mill's effective level in the dump with the owned level in the saved game.
 */
#include <gtest/gtest.h>

#include "game/core/GameEnums.h"
#include "tests/game/offers/OfferScene.h"

// A speed level bought while the speed boost runs is the player's: paid, saved at once, and still
// there when the boost ends.

using namespace tessel;
using offer_test::Json;

namespace {

class BoostPurchaseTest : public offer_test::OfferScene {
protected:
    Json Mill() { return Dump()["islands"][0]["mill"]; }
};

TEST_F(BoostPurchaseTest, ASpeedLevelBoughtDuringTheBoostIsSavedAtOnceAndKeptAfterIt) {
    remote->Set("rw_offer_funnel", "s");
    remote->Set("first_offer_activate_time", "5");
    LoadAndPlay(300);
    Run(5.5f);
    ASSERT_EQ(ShownOffer(), static_cast<int>(OfferType::IncrementSpeed));
    // Read before the boost, at level 0, so the last comparison shows that the bought level alone
    // shortens a lap.
    float ownLap = Mill()["lapSeconds"].get<float>();
    Accept();
    ASSERT_EQ(Mill()["speedLevel"], 2) << "the boost doubles level 0 + 1";

    TapUi("UpgradePanelButton");
    Frames(2);
    TapUi("SpeedUpgradeButton");
    EXPECT_EQ(Money(), 200);
    EXPECT_EQ(SavedGame()["islands"][0]["upgradeData"]["speedLevel"], 1) << "saved at once";
    // The boost doubles the owned level plus one: (1 + 1) * 2 = 4, while the save holds the plain
    // 1.
    EXPECT_EQ(Mill()["speedLevel"], 4) << "the boost goes on from the new level";

    Run(31.0f);
    ASSERT_FALSE(Boost(OfferType::IncrementSpeed)["running"].get<bool>());
    EXPECT_EQ(Mill()["speedLevel"], 1) << "the bought level outlasts the boost";
    EXPECT_LT(Mill()["lapSeconds"].get<float>(), ownLap);
    EXPECT_EQ(SavedGame()["islands"][0]["upgradeData"]["speedLevel"], 1);
    EXPECT_EQ(Money(), 200);
}

}  // namespace
