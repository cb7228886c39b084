#pragma once

#include "game/core/ScriptableBase.h"

namespace Velmora {

// Manager asset: Materials shared by the pieces and plants.
class MaterialManager : public ScriptableBase {};

}  // namespace Velmora
