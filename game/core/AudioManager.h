#pragma once

#include "game/core/ScriptableBase.h"

namespace Velmora {

// Manager asset: Sound clips and the switch that silences them.
class AudioManager : public ScriptableBase {};

}  // namespace Velmora
