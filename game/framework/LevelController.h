#pragma once

#include "engine/core/Behaviour.h"

namespace Velmora {

class LevelScriptable;

// On the root of an instantiated level object: the level asset it was made from.
class LevelController : public engine::Behaviour {
public:
    LevelScriptable* ActiveLevelScriptable = nullptr;
    // The number in the asset's name (7 for "Level 7"); 0 without an asset.
    int LevelID() const;
};

}  // namespace Velmora
