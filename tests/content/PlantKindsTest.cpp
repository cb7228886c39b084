// The content's plant table and the built-in remote price list carry the same prices: a price
// changed in one of them only is caught here.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/IslandTable.h"
#include "game/core/GameEnums.h"
#include "game/tuning/PriceLists.h"

using namespace tessel;

namespace {

TEST(PlantKindsTest, TheBuiltInPriceListGivesEveryKindOnceWithTheTablesPrices) {
    std::map<int, int> entries;
    for (const PlantTradeData& entry : GetPlantDatas(kDefaultPlantsTradeData)) {
        std::string kind(EnumName(entry.plantType));
        ++entries[static_cast<int>(entry.plantType)];
        content::IslandTable::PlantPrices table = content::IslandTable::PricesOf(entry.plantType);
        EXPECT_EQ(entry.purchasePrice, table.purchase) << kind;
        EXPECT_EQ(entry.sellPrice, table.sell) << kind;
    }
    for (int kind = 0; kind < EnumCount<PoolType>(); ++kind)
        EXPECT_EQ(entries[kind], 1) << EnumName(static_cast<PoolType>(kind));
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(EnumCount<PoolType>()));
}

}  // namespace
