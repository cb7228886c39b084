#pragma once

namespace tessel {

class StateDump;

// The pieces' part of the state dump: the piece the finger holds (`held`) and, for every island,
// the pieces placed on it with the growth state of each plant (`pieces`).
void RegisterFieldStateKeys(StateDump& dump);

}  // namespace tessel
