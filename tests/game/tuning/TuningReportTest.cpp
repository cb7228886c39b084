/*
 * Checks the JSON report that PrintTuning writes from the current remote configuration. Each test
 * installs a configuration, lets Print run the report and parse it back, then inspects the result.
 * The report shows values after conversion, with defaults and clamping applied, and not the raw
 * remote text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/tuning/TuningReport.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/TestWorld.h"

namespace {

using Json = nlohmann::ordered_json;

class TuningReportTest : public testing_support::WorldTest {
protected:
    Json Print() {
        // A return value of 0 means success. Parsing also proves that the output is one whole JSON
        // document, since text after it would make parse throw.
        std::ostringstream out;
        EXPECT_EQ(tessel::PrintTuning(out), 0);
        return Json::parse(out.str());
    }
};

TEST_F(TuningReportTest, PrintsEveryKeyInReadingOrder) {
    // The current configuration is shared by the whole process, so an empty one is installed to
    // get the defaults whatever ran before.
    sdk::RemoteConfig::SetCurrent(std::make_shared<sdk::LocalRemoteConfig>());
    Json printed = Print();
    std::vector<std::string> keys;
    for (const auto& item : printed.items())
        keys.push_back(item.key());
    const std::vector<std::string> expected = {
        "tile_count_level_complete",
        "triangle_tile_button_price",
        "triangle_tile_button_increment_price",
        "rate_us_request",
        "rw_offer_funnel",
        "lose_button_delay",
        "income_offer_multiplier",
        "income_offer_cooldown",
        "speed_offer_cooldown",
        "dynamic_ui_button",
        "pickaxe_button_status",
        "shop_slot_button_version",
        "speed_offer_multiplier",
        "upgrade_panel_version",
        "plants_trade_data",
        "island_expand_prices",
        "island_plant_preview",
        "upgrade_crops_offer_multiplier",
        "offline_earn_offer_money_percent",
        "offline_earn_offer_multiplier",
        "offline_earn_offer_time",
        "drd_haptic",
        "shop_button_rw_version",
        "dig_button_rw_version",
        "discard_button_status",
        "offer_activate_time",
        "first_offer_activate_time",
        "discard_offer_time",
        "triange_button_status",
        "inter_wait_for_input",
    };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(
        printed["rw_offer_funnel"],
        Json::parse(R"(["IncomeBoost", "IncrementSpeed", "UpgradeCropsOffer", "TriangleOffer"])"));
    EXPECT_EQ(printed["plants_trade_data"].size(), 15u);
    // Comparing the dumped text checks member order and number format as well as the values.
    EXPECT_EQ(printed["plants_trade_data"][0].dump(),
              R"({"plantType":"Cabbage","purchasePrice":200,"sellPrice":25})");
    EXPECT_EQ(printed["island_expand_prices"].size(), 18u);
    EXPECT_EQ(
        printed["island_expand_prices"][1].dump(),
        R"({"islandType":"Island1","areaType":"Area2","areaIncomeMultiplier":0.9,"expandPrice":50})");
    EXPECT_EQ(printed["offer_activate_time"], 240.0);
    EXPECT_EQ(printed["triange_button_status"], true);
    EXPECT_EQ(printed["tile_count_level_complete"], 10);
}

// Follows a JSON file through parsing, conversion and printing. Numbers may be given plainly, as
// the 9, or as text, as "90.5"; both come out as JSON numbers.
TEST_F(TuningReportTest, ShowsWhatARemoteFileGives) {
    std::string reason;
    auto config = sdk::ParseRemoteConfigJson(R"json({
        "rw_offer_funnel": "t-d", "shop_slot_button_version": 9, "offer_activate_time": "90.5",
        "plants_trade_data": "corn(s3)", "island_expand_prices": "a2(e2,10,1.5)"})json",
                                             &reason);
    // Stops here with the parser's reason, since the next statement dereferences the result.
    ASSERT_TRUE(config) << reason;
    sdk::RemoteConfig::SetCurrent(std::make_shared<sdk::LocalRemoteConfig>(*config));
    Json printed = Print();
    EXPECT_EQ(printed["rw_offer_funnel"], Json::parse(R"(["TriangleOffer", "DiscardOffer"])"));
    // 9 is above the highest version and is clamped to 2.
    EXPECT_EQ(printed["shop_slot_button_version"], 2);
    EXPECT_EQ(printed["offer_activate_time"], 90.5);
    // The text gives just a selling price, so the purchase price is printed as -1. The remote list
    // replaces the default one instead of adding to it.
    EXPECT_EQ(printed["plants_trade_data"].dump(),
              R"([{"plantType":"Corn","purchasePrice":-1,"sellPrice":3}])");
    EXPECT_EQ(
        printed["island_expand_prices"].dump(),
        R"([{"islandType":"Island2","areaType":"Area2","areaIncomeMultiplier":1.5,"expandPrice":10}])");
}

}  // namespace
