#pragma once

namespace tessel {

class StateDump;

// Each open island's "mill" in the state dump: its growth state, levels, lap time and how many
// open cells its arm reaches.
void RegisterFarmingStateKeys(StateDump& dump);

}  // namespace tessel
