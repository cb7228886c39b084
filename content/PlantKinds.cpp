/*
 * Holds the constant table that gives each plant kind its colour, sculpting functions, sprout and
 * prices, and the lookup into it. The lookup uses the kind's numeric value as the row index, so
 * the table must be complete and in value order. Two compile-time checks hold it to that, and a
 * new kind without its row stops the build.
 */
#include "content/PlantKinds.h"

#include <array>
#include <cstddef>

#include "content/CropShapes.h"
#include "content/PlantModels.h"

namespace content {

namespace {

using P = tessel::PoolType;

// One row per plant kind, in the kind's value order.
// clang-format off
constexpr auto kPlantKinds = std::to_array<PlantKind>({
    // kind          colour                   crop                plant                sprout               buy  sell
    {P::Wheat,       {0.96f, 0.80f, 0.32f},  crops::Wheat,       plants::Wheat,       Sprout::Blades,      10,   2},
    {P::Corn,        {1.00f, 0.84f, 0.20f},  crops::Corn,        plants::Corn,        Sprout::WideBlades,  15,   3},
    {P::Tomato,      {0.92f, 0.22f, 0.18f},  crops::Tomato,      plants::Tomato,      Sprout::Round,       25,   5},
    {P::Carrot,      {1.00f, 0.52f, 0.12f},  crops::Carrot,      plants::Carrot,      Sprout::Feathers,    36,   6},
    {P::Tulip,       {0.96f, 0.30f, 0.52f},  crops::Tulip,       plants::Tulip,       Sprout::Blades,      75,  12},
    {P::Pumpkin,     {1.00f, 0.55f, 0.10f},  crops::Pumpkin,     plants::Pumpkin,     Sprout::Round,      150, 120},
    {P::Sunflower,   {1.00f, 0.80f, 0.10f},  crops::Sunflower,   plants::Sunflower,   Sprout::Round,       50,  10},
    {P::PineApple,   {0.95f, 0.70f, 0.20f},  crops::PineApple,   plants::PineApple,   Sprout::Blades,      22,   4},
    {P::Lavender,    {0.62f, 0.45f, 0.90f},  crops::Lavender,    plants::Lavender,    Sprout::Blades,      20,   4},
    {P::EggPlant,    {0.45f, 0.22f, 0.58f},  crops::EggPlant,    plants::EggPlant,    Sprout::Round,       33,   6},
    {P::Raspberry,   {0.86f, 0.16f, 0.38f},  crops::Raspberry,   plants::Raspberry,   Sprout::Round,      100,  15},
    {P::DragonFruit, {0.98f, 0.30f, 0.62f},  crops::DragonFruit, plants::DragonFruit, Sprout::Nub,         12,   2},
    {P::Strawberry,  {0.95f, 0.18f, 0.22f},  crops::Strawberry,  plants::Strawberry,  Sprout::Round,       40,   8},
    {P::Cabbage,     {0.58f, 0.84f, 0.42f},  crops::Cabbage,     plants::Cabbage,     Sprout::Round,      200,  25},
    {P::WaterMelon,  {0.25f, 0.62f, 0.25f},  crops::WaterMelon,  plants::WaterMelon,  Sprout::Round,       30,   5},
});
// clang-format on

constexpr bool RowsInValueOrder() {
    // Swapping the Corn and Tomato rows, for example, would put value 2 at index 1 and return
    // false.
    for (std::size_t i = 0; i < kPlantKinds.size(); ++i) {
        if (static_cast<std::size_t>(kPlantKinds[i].kind) != i)
            return false;
    }
    return true;
}

// Both checks are needed: this one catches a row missing at the end, which the order check alone
// would let pass.
static_assert(kPlantKinds.size() == static_cast<std::size_t>(tessel::EnumCount<P>()),
              "one row for every plant kind");
static_assert(RowsInValueOrder(), "the rows in the kinds' value order");

}  // namespace

const PlantKind* FindPlantKind(tessel::PoolType kind) {
    // A negative value turns into a huge unsigned index, so the one comparison rejects both ends
    // of the range. With 15 rows, index 14 is the last found. The pointer leads into the constant
    // table and stays valid for the whole run.
    auto index = static_cast<std::size_t>(kind);
    return index < kPlantKinds.size() ? &kPlantKinds[index] : nullptr;
}

}  // namespace content
