#pragma once

#include "game/framework/ScriptableBase.h"

namespace Velmora {

// Manager asset: Colours shared by the game (it holds none yet).
class ColorManager : public ScriptableBase {};

}  // namespace Velmora
