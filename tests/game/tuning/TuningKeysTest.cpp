/*
 * Checks how remote texts become tuning values when they lie outside the allowed range. Each text
 * goes through RemoteValues::Read for the value and, in several tests, through
 * RemoteConfigProblems for the message, so that what is used and what is reported agree. The last
 * test walks the table of tuning keys and ties each default to its range and to the value read
 * back from its text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "game/tuning/RemoteKeys.h"
#include "game/tuning/TuningKeys.h"
#include "sdk/RemoteConfig.h"

namespace {

using tessel::RemoteValues;

// Keys left out of the map keep their defaults, so a test names just the ones it is about.
RemoteValues ReadWith(std::map<std::string, std::string, std::less<>> values) {
    return RemoteValues::Read(sdk::LocalRemoteConfig(std::move(values)));
}

TEST(TuningKeys, ANumberOutsideItsRangeKeepsItsDefaultAndIsNamedInOneLine) {
    struct Case {
        const char* key;
        const char* text;
        // A pointer to member lets one loop check different fields. It fits int fields only, which
        // is why the float time is checked after the loop.
        int RemoteValues::*member;
        int expected;
    } cases[] = {
        {"triangle_tile_button_price", "-1000000", &RemoteValues::TriangleTileButtonPrice, 200},
        {"triangle_tile_button_price", "0", &RemoteValues::TriangleTileButtonPrice, 200},
        {"triangle_tile_button_price", "2147483647", &RemoteValues::TriangleTileButtonPrice, 200},
        {"income_offer_multiplier", "101", &RemoteValues::IncomeOfferMultiplier, 2},
        {"offline_earn_offer_money_percent", "250", &RemoteValues::OfflineEarnOfferMoneyPercent, 5},
        {"offline_earn_offer_time", "1441", &RemoteValues::OfflineEarnOfferTime, 30},
        {"income_offer_cooldown", "-5", &RemoteValues::IncomeOfferCoolDown, 30},
        {"tile_count_level_complete", "0", &RemoteValues::TileCountLevelComplete, 10},
        // Inside the range, a value is taken as it is.
        {"income_offer_multiplier", "100", &RemoteValues::IncomeOfferMultiplier, 100},
        {"triangle_tile_button_price", "500", &RemoteValues::TriangleTileButtonPrice, 500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadWith({{c.key, c.text}}).*c.member, c.expected) << c.key << " " << c.text;
        const std::vector<std::string> problems = tessel::RemoteConfigProblems({{c.key, c.text}});
        // Expecting the default is what marks a case as out of range: 101 for
        // income_offer_multiplier falls back to 2 and needs one message, while 100 is kept and
        // needs none. An accepted value that equals the default therefore cannot go in this table,
        // as it would be expected to raise a problem.
        if (c.expected == RemoteValues().*c.member) {
            ASSERT_EQ(problems.size(), 1u) << c.key << " " << c.text;
            EXPECT_NE(problems[0].find(c.key), std::string::npos) << problems[0];
            EXPECT_NE(problems[0].find("the default " + std::to_string(c.expected) + " is used"),
                      std::string::npos)
                << problems[0];
        } else {
            // The message is built only if the check fails, and then the list has a first element.
            EXPECT_TRUE(problems.empty()) << problems[0];
        }
    }
    // Times: a day at most.
    EXPECT_EQ(ReadWith({{"offer_activate_time", "86401"}}).OfferActivateTime, 240.0f);
    // This still fits in a float, so it is the range and not the parsing that turns it down.
    EXPECT_EQ(ReadWith({{"offer_activate_time", "3e38"}}).OfferActivateTime, 240.0f);
    EXPECT_EQ(ReadWith({{"offer_activate_time", "600"}}).OfferActivateTime, 600.0f);
    // The two layout versions are brought to the nearest, as they always were.
    EXPECT_EQ(ReadWith({{"shop_slot_button_version", "7"}}).ShopSlotButtonVersion, 2);
    EXPECT_EQ(ReadWith({{"upgrade_panel_version", "0"}}).UpgradePanelVersion, 1);
}

TEST(TuningKeys, APriceListValueOutsideItsRangeGivesWayToItsOwnDefault) {
    // Each entry holds one bad number beside a good one. Only the bad one is replaced: cabbage
    // keeps its purchase price of 20 and A2 its multiplier of 2, while A1 keeps its price of 50
    // but gets the multiplier 0.9.
    RemoteValues v = ReadWith({{"plants_trade_data", "cabbage(s2147483647,p20)-corn(s7,p-5)"},
                               {"island_expand_prices", "A1(E2,50,3e38)-A2(E3,2000000000,2)"}});
    ASSERT_EQ(v.PlantTradeDatas.size(), 2u);
    EXPECT_EQ(v.PlantTradeDatas[0].sellPrice, 25) << "the default cabbage sells for 25";
    EXPECT_EQ(v.PlantTradeDatas[0].purchasePrice, 20);
    EXPECT_EQ(v.PlantTradeDatas[1].sellPrice, 7);
    EXPECT_EQ(v.PlantTradeDatas[1].purchasePrice, 15) << "\"-\" ends the entry: p without digits";
    ASSERT_EQ(v.IslandExpandPrices.size(), 2u);
    EXPECT_EQ(v.IslandExpandPrices[0].expandPrice, 50);
    EXPECT_EQ(v.IslandExpandPrices[0].areaIncomeMultiplier, 0.9f);
    EXPECT_EQ(v.IslandExpandPrices[1].expandPrice, 10000);
    EXPECT_EQ(v.IslandExpandPrices[1].areaIncomeMultiplier, 2.0f);
    const std::vector<std::string> problems =
        tessel::RemoteConfigProblems({{"plants_trade_data", "cabbage(s2147483647,p20)"},
                                      {"island_expand_prices", "A1(E2,50,3e38)"}});
    // One line for each bad value, in key order: the island prices come first although they were
    // passed second.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"island_expand_prices\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"plants_trade_data\": the sell price 2147483647 of Cabbage"),
              std::string::npos)
        << problems[1];
}

TEST(TuningKeys, TheTableGivesEveryKeyOnceWithADefaultInsideItsRange) {
    std::map<std::string_view, int> seen;
    const RemoteValues defaults;
    for (const tessel::TuningKey& key : tessel::TuningKeys()) {
        // A new name starts at 0 and becomes 1 here, so a repeated key reaches 2 and fails.
        EXPECT_EQ(++seen[key.name], 1) << key.name;
        // Texts and switches have no range to compare with.
        if (key.kind() == tessel::RemoteKind::WholeNumber ||
            key.kind() == tessel::RemoteKind::Number) {
            EXPECT_LE(key.range.lowest, key.defaultNumber) << key.name;
            EXPECT_GE(key.range.highest, key.defaultNumber) << key.name;
        }
        // Reading the default's own text gives the default.
        std::string text = key.kind() == tessel::RemoteKind::Text ? std::string(key.defaultText)
                           : key.kind() == tessel::RemoteKind::Switch
                               ? (key.defaultNumber != 0.0 ? "true" : "false")
                               : std::to_string(static_cast<long long>(key.defaultNumber));
        // The cast above drops any fraction, so this holds for numeric defaults that are whole,
        // such as 240. Comparing the complete set of values also catches a key that changes a
        // field other than its own.
        EXPECT_EQ(ReadWith({{std::string(key.name), text}}), defaults) << key.name;
    }
    EXPECT_EQ(seen.size(), 30u);
}

}  // namespace
