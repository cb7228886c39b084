/*
 * Checks that each island works on its own copies of the authored plants, with remote prices laid
 * over them, and that plant lookups follow the order of the area lists. The fixture installs a
 * local remote config and gives two settings objects the same four plants, one to an area.
 * ReadPlantDatas comes before the lookups in each test, and a remote value has to be set before
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/grid/IslandSettings.h"
#include "game/tuning/PlantScriptable.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/TestWorld.h"

using namespace tessel;

namespace {

// Two islands sharing one authored plant, with lists for Area1 to Area4.
class IslandSettingsTest : public testing_support::WorldTest {
protected:
    IslandSettingsTest() : config(std::make_shared<sdk::LocalRemoteConfig>()) {
        sdk::RemoteConfig::SetCurrent(config);
        const PoolType kinds[] = {PoolType::Wheat, PoolType::Corn, PoolType::Tomato,
                                  PoolType::Carrot};
        for (PoolType kind : kinds) {
            auto plant = std::make_unique<PlantScriptable>();
            plant->plantType = kind;
            plant->plantSellPrice = 1;
            plant->plantPurchasePrice = 7;
            plants.push_back(std::move(plant));
        }
        for (IslandSettings* settings : {&first, &second}) {
            for (std::size_t i = 0; i < plants.size(); ++i) {
                FieldPlantData data;
                // The index is shifted by one because the areas start at Area1: Wheat goes to
                // Area1, Corn to Area2, Tomato to Area3 and Carrot to Area4.
                data.fieldAreaType = static_cast<AreaType>(i + 1);
                data.fieldPlants.push_back(plants[i].get());
                settings->fieldPlantDatas.push_back(data);
            }
        }
    }
    ~IslandSettingsTest() override {
        // The current config is shared beyond this fixture, so a new one replaces it and prices
        // set here don't reach later tests.
        sdk::RemoteConfig::SetCurrent(std::make_shared<sdk::LocalRemoteConfig>());
    }

    std::shared_ptr<sdk::LocalRemoteConfig> config;
    // Owns the authored plants that both settings point to. Declared before them, it is destroyed
    // after them, so their pointers stay valid throughout.
    std::vector<std::unique_ptr<PlantScriptable>> plants;
    IslandSettings first, second;
};

TEST_F(IslandSettingsTest, RemotePricesReachEveryIslandsCopyButNotTheAuthoredPlant) {
    // The s number becomes the sell price and the p number the purchase price, both different from
    // the authored 1 and 7.
    config->Set("plants_trade_data", "corn(s9,p90)");
    first.ReadPlantDatas();
    second.ReadPlantDatas();
    PlantScriptable* corn1 = first.GetFieldPlantData(PoolType::Corn);
    PlantScriptable* corn2 = second.GetFieldPlantData(PoolType::Corn);
    ASSERT_NE(corn1, nullptr);
    ASSERT_NE(corn2, nullptr);
    EXPECT_NE(corn1, corn2) << "each island has its own copy";
    EXPECT_NE(corn1, plants[1].get());
    EXPECT_EQ(corn1->plantSellPrice, 9);
    EXPECT_EQ(corn2->plantPurchasePrice, 90);
    EXPECT_EQ(plants[1]->plantSellPrice, 1) << "the authored plant keeps its prices";
    EXPECT_EQ(first.GetFieldPlantData(PoolType::Wheat)->plantPurchasePrice, 7)
        << "a kind without a record keeps its own";
    corn1->plantSellPrice = 3;
    EXPECT_EQ(corn2->plantSellPrice, 9) << "copies are separate";
}

TEST_F(IslandSettingsTest, TheNextPlantComesFromTheNextOpenArea) {
    first.ReadPlantDatas();
    struct Case {
        PoolType plant;
        AreaType lastArea;
        PoolType expected;
    };
    // Corn is on Area2's list, so with Area4 open the next is Area3's Tomato; with Area2 the last
    // one open there is no next, and Corn itself comes back.
    const Case cases[] = {
        {PoolType::Corn, AreaType::Area4, PoolType::Tomato},
        {PoolType::Corn, AreaType::Area2, PoolType::Corn},
        {PoolType::Wheat, AreaType::Area2, PoolType::Corn},
        {PoolType::Carrot, AreaType::Area6, PoolType::Carrot},    // no list after Area4
        {PoolType::Pumpkin, AreaType::Area4, PoolType::Pumpkin},  // on no list
    };
    for (const Case& c : cases) {
        EXPECT_EQ(first.GetNextPlant(c.plant, c.lastArea), c.expected)
            << EnumName(c.plant) << " with " << EnumName(c.lastArea) << " open";
    }
}

TEST_F(IslandSettingsTest, ListsAndIconsFollowTheAuthoredOrder) {
    first.ReadPlantDatas();
    std::vector<PlantScriptable*> all = first.GetAllPlants();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2]->plantType, PoolType::Tomato);
    EXPECT_EQ(first.GetAllPlantIcons().size(), 4u);
    ASSERT_NE(first.GetFieldPlantDatas(AreaType::Area3), nullptr);
    EXPECT_EQ(first.GetFieldPlantDatas(AreaType::Area3)->front()->plantType, PoolType::Tomato);
    // An area without a list gives null, not an empty list, so callers have to check before using
    // the result.
    EXPECT_EQ(first.GetFieldPlantDatas(AreaType::Area7), nullptr);
}

}  // namespace
