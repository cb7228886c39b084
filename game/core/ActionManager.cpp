/*
 * Empties the current world's hub, leaving other worlds' hubs untouched.
 */
#include "game/core/ActionManager.h"

namespace tessel {

void ActionManager::ClearActionManagerData() {
    Current().Clear();
}

}  // namespace tessel
