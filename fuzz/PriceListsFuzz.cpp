// Any text as either price list: the readers never fail, and every record they give names a
// real island, area or plant with a price the game can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/tuning/PriceLists.h"

namespace {
void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t entries = 1;
    for (char c : text)
        entries += c == '-' ? 1 : 0;

    auto areas = tessel::GetIslandPriceDatas(text);
    Require(areas.size() <= entries);
    for (const auto& area : areas) {
        int island = static_cast<int>(area.islandType);
        int kind = static_cast<int>(area.areaType);
        Require(island >= 0 && island < tessel::EnumCount<tessel::IslandType>());
        Require(kind >= 1 && kind <= 10);
        Require(area.expandPrice >= 0);
        Require(kind != 1 || area.expandPrice == 0);
        Require(std::isfinite(area.areaIncomeMultiplier));
    }

    auto plants = tessel::GetPlantDatas(text);
    Require(plants.size() <= entries);
    for (const auto& plant : plants) {
        int kind = static_cast<int>(plant.plantType);
        Require(kind >= 0 && kind < tessel::EnumCount<tessel::PoolType>());
        Require(plant.sellPrice >= -1 && plant.purchasePrice >= -1);
    }
    return 0;
}
