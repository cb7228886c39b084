/*
 * Clears the hub through the registry, without naming single members.
 */
#include "game/core/ActionManager.h"

namespace tessel {

void ActionManager::ClearActionManagerData() {
    registry.ForEach([](HubMember& member) { member.Clear(); });
}

}  // namespace tessel
