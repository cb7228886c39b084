/*
 * Checks how the two price lists given as text are read, one for island areas and one for plants.
 * A list is cut at each minus sign and each piece is read alone, so a bad entry is skipped without
 * losing its neighbours. The tables try one entry at a time and expect either one record or none;
 * further tests cover mixed lists, the empty list and the built-in defaults. Records are compared
 * whole and in list order.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/tuning/PriceLists.h"

namespace {

using tessel::AreaType;
using tessel::IslandExpandData;
using tessel::IslandType;
using tessel::PlantTradeData;
using tessel::PoolType;

IslandExpandData Area(IslandType island, AreaType area, int price, float multiplier) {
    IslandExpandData d;
    d.islandType = island;
    d.areaType = area;
    d.expandPrice = price;
    d.areaIncomeMultiplier = multiplier;
    return d;
}

struct IslandCase {
    const char* entry;
    std::optional<IslandExpandData> expected;  // nothing: the entry is skipped
};

TEST(IslandPriceList, OneEntry) {
    using enum IslandType;
    using enum AreaType;
    // The price keeps only its digits, so 2.5k reads as 25; text without digits or a number too
    // large gives 0. The first area is free whatever the entry says, so 300 becomes 0. The
    // multiplier is a real number, 1 when missing or unreadable, and may have spaces around it.
    // Letter case does not matter, but the names must match exactly: a8, e11, e01 and a name with
    // a space are refused.
    const IslandCase cases[] = {
        {"a1(e1,300,2)", Area(Island1, Area1, 0, 2.0f)},
        {"A3(E4,100000)", Area(Island3, Area4, 100000, 1.0f)},
        {"A1(E2,50,.9)", Area(Island1, Area2, 50, 0.9f)},
        {"a7(e10,2.5k,1e1)", Area(Island7, Area10, 25, 10.0f)},
        {"a1(e2,abc,1)", Area(Island1, Area2, 0, 1.0f)},
        {"a2(e3,99999999999,1)", Area(Island2, Area3, 0, 1.0f)},
        {"a2(e3,10, 2 )", Area(Island2, Area3, 10, 2.0f)},
        {"a2(e3,10,2,99)", Area(Island2, Area3, 10, 2.0f)},
        // Every "name(" is taken out of the arguments, wherever it stands.
        {"a1(a1(e2,5,1)", Area(Island1, Area2, 5, 1.0f)},
        // A multiplier that is no number counts as none.
        {"a2(e3,10,x)", Area(Island2, Area3, 10, 1.0f)},
        {"a2(e3,10,)", Area(Island2, Area3, 10, 1.0f)},
        {"a2(e3,10,90,5)", Area(Island2, Area3, 10, 90.0f)},
        {"a8(e1,0,1)", std::nullopt},
        {"a0(e1,0,1)", std::nullopt},
        {"a1(e11,5,1)", std::nullopt},
        {"a1(e0,5,1)", std::nullopt},
        {"a1(e01,5,1)", std::nullopt},
        {"a1 (e2,5,1)", std::nullopt},
        {"a1( e2,5,1)", std::nullopt},
        // An entry that gives no price is skipped, so the area keeps its own.
        {"a1(e2)", std::nullopt},
        {"a1", std::nullopt},
        {"a1()", std::nullopt},
        {"", std::nullopt},
        {"(e2,5,1)", std::nullopt},
    };
    for (const auto& c : cases) {
        auto result = tessel::GetIslandPriceDatas(c.entry);
        if (!c.expected) {
            EXPECT_TRUE(result.empty()) << c.entry;
            continue;
        }
        ASSERT_EQ(result.size(), 1u) << c.entry;
        EXPECT_EQ(result[0], *c.expected) << c.entry;
    }
}

TEST(IslandPriceList, BadEntriesAreSkippedAndTheRestIsRead) {
    // Seven pieces come from the cuts, one of them empty between the two dashes. Three survive;
    // a2(e1,9,3) loses its price of 9 because it is a first area but keeps the multiplier 3.
    auto result =
        tessel::GetIslandPriceDatas("a1(e2,5)--banana-a1(e2)-a2(e1,9,3)-a9(e1,1)-A1(E3,7,x)");
    std::vector<IslandExpandData> expected = {
        Area(IslandType::Island1, AreaType::Area2, 5, 1.0f),
        Area(IslandType::Island2, AreaType::Area1, 0, 3.0f),
        Area(IslandType::Island1, AreaType::Area3, 7, 1.0f),
    };
    EXPECT_EQ(result, expected);
    EXPECT_TRUE(tessel::GetIslandPriceDatas("").empty());
    // A minus sign cuts the entry: "a1(e2," keeps an empty price, the pieces after it name no
    // island.
    EXPECT_EQ(tessel::GetIslandPriceDatas("a1(e2,-50,-0.5)"),
              std::vector<IslandExpandData>{Area(IslandType::Island1, AreaType::Area2, 0, 1.0f)});
}

TEST(IslandPriceList, TheDefaultListPricesThreeIslands) {
    const int prices[3][6] = {{0, 50, 500, 4000, 10000, 25000},
                              {0, 2500, 10000, 25000, 50000, 100000},
                              {0, 10000, 25000, 100000, 250000, 500000}};
    std::vector<IslandExpandData> expected;
    for (int island = 0; island < 3; ++island) {
        for (int area = 0; area < 6; ++area) {
            float multiplier = island == 0 && area == 1   ? 0.9f
                               : island == 0 && area == 2 ? 0.75f
                                                          : 1.0f;
            // Islands count from 0 but areas from 1, so column 0 of the prices becomes Area1.
            expected.push_back(Area(static_cast<IslandType>(island),
                                    static_cast<AreaType>(area + 1), prices[island][area],
                                    multiplier));
        }
    }
    EXPECT_EQ(tessel::GetIslandPriceDatas(tessel::kDefaultIslandExpandPrices), expected);
}

// A price of -1 means that the entry did not give one, which differs from a 0 that was given or
// could not be read.
PlantTradeData Plant(PoolType plant, int sell, int purchase) {
    PlantTradeData d;
    d.plantType = plant;
    d.sellPrice = sell;
    d.purchasePrice = purchase;
    return d;
}

struct PlantCase {
    const char* entry;
    std::optional<PlantTradeData> expected;
};

TEST(PlantPriceList, OneEntry) {
    using enum PoolType;
    // The letter s or p marks a price and may stand before or after the digits; a part with both
    // letters or neither is ignored, and the later of two sell prices wins. A mark without digits,
    // or a number too large, gives 0. A plant may also be given by its number, leading zeros
    // allowed: 14 is accepted, 15 is not. Unlike an area, a plant without any price still makes an
    // entry.
    const PlantCase cases[] = {
        {"cabbage(s25,p200)", Plant(Cabbage, 25, 200)},
        {"Tomato(P30,S7)", Plant(Tomato, 7, 30)},
        {"corn(s3)", Plant(Corn, 3, -1)},
        {"PINEAPPLE(p22)", Plant(PineApple, -1, 22)},
        {"watermelon(s5,p30)", Plant(WaterMelon, 5, 30)},
        {"wheat(25s,p10)", Plant(Wheat, 25, 10)},
        {"wheat(s2,s3)", Plant(Wheat, 3, -1)},
        {"wheat(x5,sp3,3)", Plant(Wheat, -1, -1)},
        {"wheat(s)", Plant(Wheat, 0, -1)},
        {"wheat(s99999999999)", Plant(Wheat, 0, -1)},
        {"wheat", Plant(Wheat, -1, -1)},
        {"7(s1,p2)", Plant(PineApple, 1, 2)},
        {"007(s1)", Plant(PineApple, 1, -1)},
        {"14(s1)", Plant(WaterMelon, 1, -1)},
        {"15(s1)", std::nullopt},
        {"99999999999(s1)", std::nullopt},
        {"banana(s1,p1)", std::nullopt},
        {" wheat(s1)", std::nullopt},
        {"wheat (s1)", std::nullopt},
        {"", std::nullopt},
        {"(s1)", std::nullopt},
    };
    for (const auto& c : cases) {
        auto result = tessel::GetPlantDatas(c.entry);
        if (!c.expected) {
            EXPECT_TRUE(result.empty()) << c.entry;
            continue;
        }
        ASSERT_EQ(result.size(), 1u) << c.entry;
        EXPECT_EQ(result[0], *c.expected) << c.entry;
    }
}

TEST(PlantPriceList, BadEntriesAreSkippedAndTheRestIsRead) {
    auto result = tessel::GetPlantDatas("banana(s1)-corn(s3,p15)--tulip(s12)");
    std::vector<PlantTradeData> expected = {Plant(PoolType::Corn, 3, 15),
                                            Plant(PoolType::Tulip, 12, -1)};
    EXPECT_EQ(result, expected);
    EXPECT_TRUE(tessel::GetPlantDatas("").empty());
    // The minus sign cuts this into "wheat(s", which has a mark but no digits and so gives 0, and
    // "4)", which names no plant.
    EXPECT_EQ(tessel::GetPlantDatas("wheat(s-4)"),
              std::vector<PlantTradeData>{Plant(PoolType::Wheat, 0, -1)});
}

TEST(PlantPriceList, TheDefaultListPricesEveryPlant) {
    using enum PoolType;
    // Fifteen records in the order of the default list, since comparing vectors checks order as
    // well as content.
    std::vector<PlantTradeData> expected = {
        Plant(Cabbage, 25, 200),   Plant(Carrot, 6, 36),     Plant(Corn, 3, 15),
        Plant(DragonFruit, 2, 12), Plant(EggPlant, 6, 33),   Plant(Lavender, 4, 20),
        Plant(PineApple, 4, 22),   Plant(Pumpkin, 120, 150), Plant(Raspberry, 15, 100),
        Plant(Strawberry, 8, 40),  Plant(Sunflower, 10, 50), Plant(Tomato, 5, 25),
        Plant(Tulip, 12, 75),      Plant(WaterMelon, 5, 30), Plant(Wheat, 2, 10),
    };
    EXPECT_EQ(tessel::GetPlantDatas(tessel::kDefaultPlantsTradeData), expected);
}

}  // namespace
