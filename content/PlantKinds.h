#pragma once

#include "content/PlantSculptor.h"
#include "engine/core/Color.h"
#include "game/core/GameEnums.h"

namespace content {

// How a kind's seedling comes up out of its mound of earth.
enum class Sprout {
    Blades,      // grass-like blades
    WideBlades,  // the same, broader
    Round,       // a stem with two round leaves
    Feathers,    // a fan of thin leaves
    Nub,         // a stubby green shoot
};

// Sculpts a crop or a plant in the colours of `kind` (so that one shape can serve several
// kinds); `ripe` false gives the young, still green look.
using Sculpt = void (*)(PlantSculptor& p, tessel::PoolType kind, bool ripe);

// Everything the content makes of one plant kind. Its name and its analytics name come with the
// kind itself (TESSEL_PLANT_KINDS in game/core/GameEnums.h); its icon and its harvest pop are
// its crop, rendered.
struct PlantKind {
    tessel::PoolType kind;
    // The ripe crop's colour, the one the kind is known by (also the tint of its field's soil).
    engine::Color colour;
    // The crop alone: carried by the ripe plant, popping out at the harvest, on its icon.
    Sculpt crop;
    // The growing and the ripe plant.
    Sculpt plant;
    Sprout sprout;
    // The built-in prices, as the remote price list's defaults give them: unlocking the kind in
    // the shop, and what one harvested plant yields before multipliers.
    int purchasePrice;
    int sellPrice;
};

// The row of `kind`, or none for a value outside the enumeration.
const PlantKind* FindPlantKind(tessel::PoolType kind);

}  // namespace content
