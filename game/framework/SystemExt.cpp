/*
 * Forwards the pointer question to the engine's event system.
 */
#include "game/framework/SystemExt.h"

#include "engine/ui/EventSystem.h"

namespace Velmora {

bool SystemExt::IsPointerOverUI() {
    return engine::EventSystem::IsPointerOverUI();
}

}  // namespace Velmora
