#pragma once

#include "game/core/ScriptableBase.h"

namespace Velmora {

// Manager asset: the data store of the saved game's files.
class DataManager : public ScriptableBase {};

}  // namespace Velmora
