#pragma once

namespace tessel {

class StateDump;

// The tutorial's part of the state dump: "tutorial" with the lesson under way ("off" when the
// lessons do not run, "done" after them), the lesson number of the placement lessons and where
// the hand in the world and the one over the plant button point (null while hidden).
void RegisterTutorialStateKeys(StateDump& dump);

}  // namespace tessel
