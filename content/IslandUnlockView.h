#pragma once

namespace content {

// The card that celebrates a newly opened island: "IslandUnlock" holds the card
// "IslandUnlockPanel", the dimming "IslandUnlockBG" and the confetti, hidden until an island
// opens.
void BuildIslandUnlockPanel();

}  // namespace content
