#pragma once

namespace tessel {

class StateDump;

// Adds the offer card's state and the running boosts to the dump's "ui" object:
//   "OfferPanelState": {"open": true, "offer": 1, "funnelIndex": 3}   (offer null when closed)
//   "BoostTimers": [{"offer": 0, "running": true, "secondsLeft": 12}]   (one per badge)
void RegisterOfferStateKeys(StateDump& dump);

}  // namespace tessel
