#pragma once

namespace tessel {

class StateDump;

// The islands' part of the state dump: the active island and, for every island, whether it is
// open and active, where it is on screen, its areas and its cells.
void RegisterIslandStateKeys(StateDump& dump);

}  // namespace tessel
