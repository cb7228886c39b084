#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Velmora {

// A level asset (registered under "Levels" as "Level N"): the template of its level object,
// empty for a level without one.
class LevelScriptable : public engine::Object {
public:
    std::string levelPrefab;
};

}  // namespace Velmora
