#pragma once

namespace tessel {

class StateDump;

// Adds the state dump's "ads" key: how many rewarded videos and interstitials have been shown,
// whether the banner is on screen, which full-screen ad is open and for how long yet, and the
// interstitial counter.
void RegisterAdvertisementStateKeys(StateDump& dump);

}  // namespace tessel
