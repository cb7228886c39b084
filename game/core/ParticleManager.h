#pragma once

#include "game/core/ScriptableBase.h"

namespace Velmora {

// Manager asset: The particle effects and their pool.
class ParticleManager : public ScriptableBase {};

}  // namespace Velmora
