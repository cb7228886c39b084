#pragma once

#include <array>

#include "game/core/GameEnums.h"

namespace content {

// The authored side of the seven islands: how many rings, where they lie, what their areas cost
// and which plant kinds each area brings.
namespace IslandTable {

inline constexpr int kIslandCount = 7;
// Ring 1 holds the start cells under the mill; ring k + 1 is area k.
inline constexpr int kRings = 8;
inline constexpr int kAreaCount = kRings - 1;
// Areas that can open: all but the last.
inline constexpr int kPlantedAreas = kAreaCount - 1;
// Distance between island centres along x.
inline constexpr float kSpacing = 19.5f;

struct AreaPrice {
    int price;
    float incomeMultiplier;
};

struct IslandRow {
    tessel::IslandType island;
    // Area1 to Area6; the last area is never sold.
    std::array<AreaPrice, kPlantedAreas> areas;
    // The kind each of Area1 to Area6 brings, cheap kinds first.
    std::array<tessel::PoolType, kPlantedAreas> plants;
};

const std::array<IslandRow, kIslandCount>& Rows();

// Default trade prices of a kind, as the shop and the harvest use them without remote tuning.
struct PlantPrices {
    int purchase;
    int sell;
};
PlantPrices PricesOf(tessel::PoolType kind);

}  // namespace IslandTable
}  // namespace content
