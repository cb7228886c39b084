#pragma once

#include <array>

#include "game/core/GameEnums.h"

namespace content {

// The authored side of the seven islands: how many rings, where they lie, what their areas cost
// and which plant kinds each area brings.
namespace IslandTable {

inline constexpr int kIslandCount = 7;
// An island is a hexagon of rings of triangles (ring 1 the start cells under the mill).
inline constexpr int kRings = 8;
inline constexpr int kAreaCount = 7;
// Areas that can open: all but the last.
inline constexpr int kPlantedAreas = kAreaCount - 1;
// Distance between island centres along x.
inline constexpr float kSpacing = 19.5f;

// Which half of a pair of rings an area takes: the pair is cut along the line through the
// island's left and right corners, so each half runs along three sides of the hexagon.
enum class Half {
    Whole,
    Near,  // towards the camera (the lower half on screen)
    Far,   // away from the camera
};

// The cells of one area: rings `innerRing` to `outerRing`, all of them or one half. Every area
// after the first is two rings (two rows of cells) wide, so each piece shape fits a newly opened
// area on its own. `tagBearing` is where its price tag stands, in degrees from the far side (+z)
// towards +x, in the middle of the band.
struct AreaBand {
    int innerRing;
    int outerRing;
    Half half;
    float tagBearing;
};

// Area1 to Area7, in order. Area1 holds the start cells and the ring around them; the last area
// (never opened) is the near half of the outermost pair, so open land never lies under the shop.
const std::array<AreaBand, kAreaCount>& AreaBands();
// The area (1 to kAreaCount) of a cell of ring `ring` whose centre lies `z` from the island's
// centre along z (the far side positive); 0 for a ring outside the island.
int AreaOfCell(int ring, float z);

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

// Default trade prices of a kind, as the shop and the harvest use them without remote tuning
// (the plant table's, PlantKinds.cpp).
struct PlantPrices {
    int purchase;
    int sell;
};
PlantPrices PricesOf(tessel::PoolType kind);

}  // namespace IslandTable
}  // namespace content
