/*
 * Derives the level number from the asset's name on each call, so renaming an asset changes its
 * ID.
 */
#include "game/framework/LevelController.h"

#include "game/framework/LevelScriptable.h"
#include "game/framework/StringExt.h"

namespace Velmora {

int LevelController::LevelID() const {
    if (ActiveLevelScriptable == nullptr)
        return 0;
    return StringExt::GetNumericPart(ActiveLevelScriptable->name());
}

}  // namespace Velmora
