#pragma once

#include "game/core/ScriptableBase.h"

namespace Velmora {

// Manager asset: Sprites shared by the interface.
class SpriteManager : public ScriptableBase {};

}  // namespace Velmora
