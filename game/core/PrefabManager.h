#pragma once

#include "game/core/ScriptableBase.h"

namespace Velmora {

// Manager asset: The templates of field pieces and mills by shape and kind.
class PrefabManager : public ScriptableBase {};

}  // namespace Velmora
