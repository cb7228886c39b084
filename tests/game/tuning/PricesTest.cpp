/*
 * Checks that a price is the initial price plus the upgrade price for each level the active island
 * has, and that the initial price alone is asked when no island is active.
 */
#include <gtest/gtest.h>

#include "game/core/ActionManager.h"
#include "game/persistence/Island.h"
#include "game/tuning/Prices.h"
#include "tests/support/TestWorld.h"

namespace {

using tessel::ActionManager;
using tessel::UpgradeType;

class PricesTest : public testing_support::WorldTest {
protected:
    PricesTest() {
        prices.lengthInitialPrice = 100;
        prices.lengthUpgradePrice = 50;
        prices.speedInitialPrice = 70;
        prices.speedUpgradePrice = 30;
    }
    void MakeActive(tessel::Island* island) {
        // The function keeps a bare pointer, so the island must live as long as prices are asked
        // for.
        ActionManager::ActiveIslandData.Assign(nullptr, tessel::HandlerKey{1},
                                               [island] { return island; });
    }
    tessel::Prices prices;
};

TEST_F(PricesTest, ThePriceRisesWithTheLevelsOfTheActiveIsland) {
    tessel::Island first;
    first.upgradeData = {3, 2};
    tessel::Island second;
    second.upgradeData = {0, 5};

    MakeActive(&first);
    // Length is at level 3 and speed at level 2: 100 + 3 * 50 = 250 and 70 + 2 * 30 = 130.
    EXPECT_EQ(prices.GetPrice(UpgradeType::Length), 250);
    EXPECT_EQ(prices.GetPrice(UpgradeType::Speed), 130);
    EXPECT_EQ(prices.GetPrice(static_cast<UpgradeType>(2)), 100);

    MakeActive(&second);
    EXPECT_EQ(prices.GetPrice(UpgradeType::Length), 100);
    // 70 + 5 * 30 = 220.
    EXPECT_EQ(prices.GetPrice(UpgradeType::Speed), 220);
}

TEST_F(PricesTest, WithoutAnActiveIslandTheFirstPriceIsAsked) {
    EXPECT_EQ(prices.GetPrice(UpgradeType::Length), 100);
    EXPECT_EQ(prices.GetPrice(UpgradeType::Speed), 70);
}

}  // namespace
