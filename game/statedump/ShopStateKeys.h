#pragma once

namespace tessel {

class StateDump;

// The shop's part of the state dump: "shop" (each slot, what it holds and where a press picks
// the piece up) and the shop's tap targets in the world (the bin, the triangle tile button, the
// discard buttons), listed under "ui" with the interface's buttons.
void RegisterShopStateKeys(StateDump& dump);

}  // namespace tessel
