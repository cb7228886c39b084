/*
 * Checks the path from remote text to the values the game uses. RemoteValues::Read turns a
 * configuration into typed members, giving each its default when the key is missing or its text
 * cannot be read, and RemoteManager holds one such set for the current scene. The first tests read
 * the fixture's configuration directly; the later ones go through RemoteManager::Instance, which
 * takes the installed current configuration, so values must be set before the manager is first
 * asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/tuning/PriceLists.h"
#include "game/tuning/RemoteManager.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/TestWorld.h"

namespace {

using tessel::AreaType;
using tessel::IslandType;
using tessel::OfferType;
using tessel::PoolType;
using tessel::RemoteManager;
using tessel::RemoteValues;

// Installs a fresh remote configuration for the test and an empty one afterwards.
class RemoteTest : public testing_support::WorldTest {
protected:
    RemoteTest() : config(std::make_shared<sdk::LocalRemoteConfig>()) {
        // The configuration is shared with the installed one, so a later config->Set in a test is
        // seen by the manager's next read without installing it again.
        sdk::RemoteConfig::SetCurrent(config);
    }
    ~RemoteTest() override {
        sdk::RemoteConfig::SetCurrent(std::make_shared<sdk::LocalRemoteConfig>());
    }
    // Converts the configuration anew at each call, without a manager, so a test can change a key
    // and read again.
    RemoteValues Read() const { return RemoteValues::Read(*config); }

    std::shared_ptr<sdk::LocalRemoteConfig> config;
};

TEST_F(RemoteTest, WithNoRemoteValuesEveryMemberHasItsDefault) {
    RemoteValues v = Read();
    EXPECT_EQ(v.TileCountLevelComplete, 10);
    EXPECT_EQ(v.TriangleTileButtonPrice, 200);
    EXPECT_EQ(v.TriangleTileButtonIncrementPrice, 20);
    EXPECT_EQ(v.RateUsRequest, 2);
    EXPECT_EQ(v.OfferFunnel,
              (std::vector<OfferType>{OfferType::IncomeBoost, OfferType::IncrementSpeed,
                                      OfferType::UpgradeCropsOffer, OfferType::TriangleOffer}));
    EXPECT_EQ(v.LoseButtonDelay, 3);
    EXPECT_EQ(v.IncomeOfferMultiplier, 2);
    EXPECT_EQ(v.IncomeOfferCoolDown, 30);
    EXPECT_EQ(v.SpeedOfferCoolDown, 30);
    EXPECT_TRUE(v.DynamicUIButton);
    EXPECT_TRUE(v.PickaxeButtonStatus);
    EXPECT_EQ(v.ShopSlotButtonVersion, 2);
    EXPECT_EQ(v.SpeedOfferMultiplier, 2);
    EXPECT_EQ(v.UpgradePanelVersion, 2);
    // The list defaults are kept as text and go through the same parsers as remote text. The sizes
    // below are checked too, since two equally empty lists would also compare equal.
    EXPECT_EQ(v.PlantTradeDatas, tessel::GetPlantDatas(tessel::kDefaultPlantsTradeData));
    EXPECT_EQ(v.IslandExpandPrices,
              tessel::GetIslandPriceDatas(tessel::kDefaultIslandExpandPrices));
    EXPECT_EQ(v.PlantTradeDatas.size(), 15u);
    EXPECT_EQ(v.IslandExpandPrices.size(), 18u);
    EXPECT_TRUE(v.IslandPlantPreview);
    EXPECT_EQ(v.UpgradeCropsOfferMultiplier, 5);
    EXPECT_EQ(v.OfflineEarnOfferMoneyPercent, 5);
    EXPECT_EQ(v.OfflineEarnOfferMultiplier, 5);
    EXPECT_EQ(v.OfflineEarnOfferTime, 30);
    EXPECT_TRUE(v.AndroidHaptic);
    EXPECT_FALSE(v.ShopButtonRWVersion);
    EXPECT_FALSE(v.DigButtonRWVersion);
    EXPECT_TRUE(v.DiscardButtonStatus);
    EXPECT_EQ(v.OfferActivateTime, 240.0f);
    EXPECT_EQ(v.FirstOfferActivateTime, 180.0f);
    EXPECT_EQ(v.DiscardOfferTime, 30.0f);
    EXPECT_TRUE(v.TriangleButtonStatus);
    EXPECT_FALSE(v.InterWaitForInput);
    // A constructed set holds the same defaults as one read from an empty configuration.
    EXPECT_TRUE(RemoteValues{} == v);
}

// The value given for each key differs from its default, so a key that is misspelt or not read
// leaves the default behind and fails its check below.
TEST_F(RemoteTest, EveryKeyIsReadUnderItsOwnName) {
    const std::pair<const char*, const char*> remote[] = {
        {"tile_count_level_complete", "4"},
        {"triangle_tile_button_price", "150"},
        {"triangle_tile_button_increment_price", "15"},
        {"rate_us_request", "6"},
        {"rw_offer_funnel", "d"},
        {"lose_button_delay", "8"},
        {"income_offer_multiplier", "3"},
        {"income_offer_cooldown", "45"},
        {"speed_offer_cooldown", "50"},
        {"dynamic_ui_button", "false"},
        {"pickaxe_button_status", "false"},
        {"shop_slot_button_version", "1"},
        {"speed_offer_multiplier", "4"},
        {"upgrade_panel_version", "1"},
        {"plants_trade_data", "corn(s9)"},
        {"island_expand_prices", "a4(e2,77)"},
        {"island_plant_preview", "false"},
        {"upgrade_crops_offer_multiplier", "9"},
        {"offline_earn_offer_money_percent", "12"},
        {"offline_earn_offer_multiplier", "7"},
        {"offline_earn_offer_time", "60"},
        {"drd_haptic", "false"},
        {"shop_button_rw_version", "true"},
        {"dig_button_rw_version", "true"},
        {"discard_button_status", "false"},
        {"offer_activate_time", "120.5"},
        {"first_offer_activate_time", "60.25"},
        {"discard_offer_time", "12"},
        {"triange_button_status", "false"},
        {"inter_wait_for_input", "true"},
    };
    for (const auto& [key, text] : remote)
        config->Set(key, text);
    RemoteValues v = Read();
    EXPECT_EQ(v.TileCountLevelComplete, 4);
    EXPECT_EQ(v.TriangleTileButtonPrice, 150);
    EXPECT_EQ(v.TriangleTileButtonIncrementPrice, 15);
    EXPECT_EQ(v.RateUsRequest, 6);
    EXPECT_EQ(v.OfferFunnel, std::vector<OfferType>{OfferType::DiscardOffer});
    EXPECT_EQ(v.LoseButtonDelay, 8);
    EXPECT_EQ(v.IncomeOfferMultiplier, 3);
    EXPECT_EQ(v.IncomeOfferCoolDown, 45);
    EXPECT_EQ(v.SpeedOfferCoolDown, 50);
    EXPECT_FALSE(v.DynamicUIButton);
    EXPECT_FALSE(v.PickaxeButtonStatus);
    EXPECT_EQ(v.ShopSlotButtonVersion, 1);
    EXPECT_EQ(v.SpeedOfferMultiplier, 4);
    EXPECT_EQ(v.UpgradePanelVersion, 1);
    ASSERT_EQ(v.PlantTradeDatas.size(), 1u);
    // In the plant text "s9" sets the selling price to 9.
    EXPECT_EQ(v.PlantTradeDatas[0].sellPrice, 9);
    ASSERT_EQ(v.IslandExpandPrices.size(), 1u);
    // In "a4(e2,77)" the number after "a" picks the island; the part in brackets names the area
    // and its price.
    EXPECT_EQ(v.IslandExpandPrices[0].islandType, IslandType::Island4);
    EXPECT_FALSE(v.IslandPlantPreview);
    EXPECT_EQ(v.UpgradeCropsOfferMultiplier, 9);
    EXPECT_EQ(v.OfflineEarnOfferMoneyPercent, 12);
    EXPECT_EQ(v.OfflineEarnOfferMultiplier, 7);
    EXPECT_EQ(v.OfflineEarnOfferTime, 60);
    EXPECT_FALSE(v.AndroidHaptic);
    EXPECT_TRUE(v.ShopButtonRWVersion);
    EXPECT_TRUE(v.DigButtonRWVersion);
    EXPECT_FALSE(v.DiscardButtonStatus);
    // 120.5 and 60.25 have exact binary forms, so the floats can be compared with plain equality.
    EXPECT_EQ(v.OfferActivateTime, 120.5f);
    EXPECT_EQ(v.FirstOfferActivateTime, 60.25f);
    EXPECT_EQ(v.DiscardOfferTime, 12.0f);
    EXPECT_FALSE(v.TriangleButtonStatus);
    EXPECT_TRUE(v.InterWaitForInput);
}

// One key and text with the check its result must pass. The members have different types, so the
// check is a predicate; the last field just describes the expected value in the failure message.
struct ValueCase {
    const char* key;
    const char* text;
    std::function<bool(const RemoteValues&)> holds;
    const char* what;
};

TEST_F(RemoteTest, ConversionsClampingAndFallbacks) {
    // A number out of range is clamped, while text that cannot be read gives the default. For the
    // shop slot version, 7 becomes 2 and both 0 and -4 become 1, but "two" falls back to 2. The
    // text "1" is not a boolean: it leaves one flag at its default true and the other at its
    // default false. A list given as empty text is a value of its own, not a missing key, so it
    // does not bring the default list back.
    const ValueCase cases[] = {
        {"shop_slot_button_version", "7", [](auto& v) { return v.ShopSlotButtonVersion == 2; },
         "2"},
        {"shop_slot_button_version", "0", [](auto& v) { return v.ShopSlotButtonVersion == 1; },
         "1"},
        {"shop_slot_button_version", "-4", [](auto& v) { return v.ShopSlotButtonVersion == 1; },
         "1"},
        {"shop_slot_button_version", "two", [](auto& v) { return v.ShopSlotButtonVersion == 2; },
         "2"},
        {"upgrade_panel_version", "3", [](auto& v) { return v.UpgradePanelVersion == 2; }, "2"},
        {"upgrade_panel_version", " 1 ", [](auto& v) { return v.UpgradePanelVersion == 1; }, "1"},
        {"offer_activate_time", "90.5", [](auto& v) { return v.OfferActivateTime == 90.5f; },
         "90.5"},
        {"offer_activate_time", "90,5", [](auto& v) { return v.OfferActivateTime == 240.0f; },
         "240"},
        {"discard_button_status", "TRUE", [](auto& v) { return v.DiscardButtonStatus; }, "true"},
        {"discard_button_status", "1", [](auto& v) { return v.DiscardButtonStatus; }, "true"},
        {"inter_wait_for_input", "1", [](auto& v) { return !v.InterWaitForInput; }, "false"},
        {"rate_us_request", "+5", [](auto& v) { return v.RateUsRequest == 5; }, "5"},
        {"rate_us_request", "5.0", [](auto& v) { return v.RateUsRequest == 2; }, "2"},
        {"rw_offer_funnel", "t-x-",
         [](auto& v) {
             // The text splits at the dashes into "t", "x" and an empty last piece. An unknown or
             // empty piece counts as IncrementSpeed, which is also why the empty text below gives
             // one entry and not an empty funnel.
             return v.OfferFunnel == std::vector<OfferType>{OfferType::TriangleOffer,
                                                            OfferType::IncrementSpeed,
                                                            OfferType::IncrementSpeed};
         },
         "TriangleOffer, IncrementSpeed, IncrementSpeed"},
        {"rw_offer_funnel", "",
         [](auto& v) { return v.OfferFunnel == std::vector<OfferType>{OfferType::IncrementSpeed}; },
         "IncrementSpeed"},
        {"plants_trade_data", "", [](auto& v) { return v.PlantTradeDatas.empty(); }, "empty"},
        {"island_expand_prices", "", [](auto& v) { return v.IslandExpandPrices.empty(); }, "empty"},
    };
    for (const auto& c : cases) {
        config->Set(c.key, c.text);
        EXPECT_TRUE(c.holds(Read())) << c.key << " = \"" << c.text << "\" should give " << c.what;
        // Takes the key out again so that each case starts from the defaults; several cases share
        // a key, and a leftover could also hide a failure in another one.
        config->Remove(c.key);
    }
}

TEST_F(RemoteTest, APartlyWrongConfigurationKeepsItsGoodValues) {
    config->Set("tile_count_level_complete", "ten");
    config->Set("triangle_tile_button_price", "250");
    // The list is read entry by entry: the first is kept with price 40, and the two that cannot be
    // used are dropped without losing it or bringing back the default list.
    config->Set("island_expand_prices", "a1(e2,40)-nonsense-a2(e7)");
    RemoteValues v = Read();
    EXPECT_EQ(v.TileCountLevelComplete, 10);
    EXPECT_EQ(v.TriangleTileButtonPrice, 250);
    ASSERT_EQ(v.IslandExpandPrices.size(), 1u);
    EXPECT_EQ(v.IslandExpandPrices[0].expandPrice, 40);
}

// The values stay fixed for as long as the scene lives. Instance makes the manager at the first
// request and reads then, so 4 is seen and the later 7 is not; loading the scene again drops that
// manager, and the next request reads 7.
TEST_F(RemoteTest, TheManagerReadsOncePerScene) {
    world->RegisterScene("Main", [] {});
    world->LoadSceneNow("Main");
    // Set after the scene is loaded but before the first Instance call, which shows that the
    // reading happens on request and not at scene load.
    config->Set("tile_count_level_complete", "4");

    RemoteManager* manager = RemoteManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "RemoteManager");
    EXPECT_TRUE(manager->gameObject()->hidden());
    EXPECT_EQ(manager->TileCountLevelComplete(), 4);

    config->Set("tile_count_level_complete", "7");
    EXPECT_EQ(RemoteManager::Instance(), manager);
    EXPECT_EQ(manager->TileCountLevelComplete(), 4);

    world->LoadSceneNow("Main");
    // The old pointer must not be used after the scene is loaded again; the manager has to be
    // fetched anew.
    RemoteManager* fresh = RemoteManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->TileCountLevelComplete(), 7);
}

// Instance looks for an existing component before making one, and reads the configuration just for
// a manager it makes itself. A placed manager therefore keeps 10, its default, although 4 is
// configured.
TEST_F(RemoteTest, AManagerAlreadyInTheSceneIsUsedWithoutReading) {
    config->Set("tile_count_level_complete", "4");
    auto* placed = engine::GameObject::Create("Tuning")->AddComponent<RemoteManager>();
    EXPECT_EQ(RemoteManager::Instance(), placed);
    EXPECT_EQ(placed->TileCountLevelComplete(), 10);
}

TEST_F(RemoteTest, PlantAndAreaLookups) {
    // Both lists must be set before the Instance call below, which reads them once. Corn is listed
    // twice to show which entry wins, and the areas of the second island are out of order with
    // another island's entry between them.
    config->Set("plants_trade_data", "corn(s1)-corn(s2)-tulip(p5)");
    config->Set("island_expand_prices", "a2(e3,30)-a1(e2,5)-a2(e1,0)-a2(e2,20)");
    RemoteManager* manager = RemoteManager::Instance();
    ASSERT_NE(manager, nullptr);

    const tessel::PlantTradeData* corn = manager->GetPlantTradeData(PoolType::Corn);
    ASSERT_NE(corn, nullptr);
    // The first matching entry wins, so the price is 1 and not 2.
    EXPECT_EQ(corn->sellPrice, 1);
    // A plant that is not in the list gives null, so callers have to check the pointer.
    EXPECT_EQ(manager->GetPlantTradeData(PoolType::Wheat), nullptr);

    auto island2 = manager->GetIslandExpandDatas(IslandType::Island2);
    // The three entries of this island are picked out and sorted by area: the text order 3, 1, 2
    // becomes 1, 2, 3, and each price moves with its area, so Area2 still costs 20.
    ASSERT_EQ(island2.size(), 3u);
    EXPECT_EQ(island2[0].areaType, AreaType::Area1);
    EXPECT_EQ(island2[1].areaType, AreaType::Area2);
    EXPECT_EQ(island2[1].expandPrice, 20);
    EXPECT_EQ(island2[2].areaType, AreaType::Area3);
    EXPECT_TRUE(manager->GetIslandExpandDatas(IslandType::Island4).empty());
    // The lookup hands out a copy; the held list keeps the order of the text.
    island2.clear();
    EXPECT_EQ(manager->IslandExpandPrices()[0].areaType, AreaType::Area3);
}

}  // namespace
