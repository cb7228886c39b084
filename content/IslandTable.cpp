/*
 * Holds the fixed tables of island prices, plants and area bands, and answers lookups on them. A
 * cell's ring and depth are matched against the bands to give an area number, and that number less
 * one is the index into the areas and plants of an island's row. The prices of a kind come from
 * the plant table instead. The tables here are compile-time constants, so the references handed
 * out stay valid for the whole run.
 */
#include "content/IslandTable.h"

#include "content/PlantKinds.h"

namespace content::IslandTable {

namespace {

using tessel::IslandType;
using P = tessel::PoolType;

// Islands 1 to 3 hold the built-in remote defaults; 4 to 7 carry the curve on (each island's
// second area costs what the previous island's fourth or fifth did, the last sold area about
// twice the previous island's).
constexpr std::array<IslandRow, kIslandCount> kRows = {{
    {IslandType::Island1,
     {{{0, 1.0f}, {50, 0.9f}, {500, 0.75f}, {4000, 1.0f}, {10000, 1.0f}, {25000, 1.0f}}},
     {P::Wheat, P::Corn, P::Tomato, P::Carrot, P::Strawberry, P::Sunflower}},
    {IslandType::Island2,
     {{{0, 1.0f}, {2500, 1.0f}, {10000, 1.0f}, {25000, 1.0f}, {50000, 1.0f}, {100000, 1.0f}}},
     {P::DragonFruit, P::Lavender, P::PineApple, P::WaterMelon, P::EggPlant, P::Tulip}},
    {IslandType::Island3,
     {{{0, 1.0f}, {10000, 1.0f}, {25000, 1.0f}, {100000, 1.0f}, {250000, 1.0f}, {500000, 1.0f}}},
     {P::Corn, P::Tomato, P::Strawberry, P::Sunflower, P::Tulip, P::Raspberry}},
    {IslandType::Island4,
     {{{0, 1.0f}, {25000, 1.0f}, {100000, 1.0f}, {250000, 1.0f}, {500000, 1.0f}, {1000000, 1.0f}}},
     {P::Lavender, P::WaterMelon, P::Carrot, P::Tulip, P::Raspberry, P::Cabbage}},
    {IslandType::Island5,
     {{{0, 1.0f}, {50000, 1.0f}, {250000, 1.0f}, {500000, 1.0f}, {1000000, 1.0f}, {2500000, 1.0f}}},
     {P::PineApple, P::EggPlant, P::Sunflower, P::Raspberry, P::Cabbage, P::Pumpkin}},
    {IslandType::Island6,
     {{{0, 1.0f},
       {100000, 1.0f},
       {500000, 1.0f},
       {1000000, 1.0f},
       {2500000, 1.0f},
       {5000000, 1.0f}}},
     {P::Tomato, P::Strawberry, P::Tulip, P::Raspberry, P::Cabbage, P::Pumpkin}},
    {IslandType::Island7,
     {{{0, 1.0f},
       {250000, 1.0f},
       {1000000, 1.0f},
       {2500000, 1.0f},
       {5000000, 1.0f},
       {10000000, 1.0f}}},
     {P::Carrot, P::Sunflower, P::Tulip, P::Raspberry, P::Cabbage, P::Pumpkin}},
}};

// Position carries meaning: entry i is area i + 1. The outermost pair lists its far half first,
// unlike the pairs inside it, so its near half becomes area 7, the one without a price in kRows.
constexpr std::array<AreaBand, kAreaCount> kBands = {{
    {1, 2, Half::Whole, 180.0f},
    {3, 4, Half::Near, 180.0f},
    {3, 4, Half::Far, -60.0f},
    {5, 6, Half::Near, 180.0f},
    {5, 6, Half::Far, 0.0f},
    {7, 8, Half::Far, 0.0f},
    {7, 8, Half::Near, 180.0f},
}};

}  // namespace

const std::array<AreaBand, kAreaCount>& AreaBands() {
    return kBands;
}

int AreaOfCell(int ring, float z) {
    for (std::size_t i = 0; i < kBands.size(); ++i) {
        const AreaBand& band = kBands[i];
        if (ring < band.innerRing || ring > band.outerRing)
            continue;
        // A whole band takes either side; otherwise the sign of z picks the half, and z = 0 counts
        // as near. Ring 5 with z = 2 passes over entry 3 (near) and matches entry 4 (far), giving
        // area 5.
        if (band.half == Half::Whole || (band.half == Half::Far) == (z > 0.0f))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

const std::array<IslandRow, kIslandCount>& Rows() {
    return kRows;
}

PlantPrices PricesOf(tessel::PoolType kind) {
    const PlantKind* row = FindPlantKind(kind);
    // A kind without a row in the plant table still gets prices: bought for 10, sold for 1.
    return row != nullptr ? PlantPrices{row->purchasePrice, row->sellPrice} : PlantPrices{10, 1};
}

}  // namespace content::IslandTable
