#pragma once

#include "engine/core/World.h"

namespace content {

// Templates of the decorations, each with its own looping motion: "Sailboat", "FishingBoat"
// (moored until play begins, then cruising a loop), "RoundTree", "PineTree", "PalmTree",
// "Cloud", "GullFlight" (a gull circling its origin), "Buoy" and "Rock", with their models.
// Registering twice changes nothing.
void RegisterDecorationTemplates(engine::World& world);

}  // namespace content
