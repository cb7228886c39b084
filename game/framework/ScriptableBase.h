#pragma once

#include "engine/core/Object.h"

namespace Velmora {

// A manager asset: a data asset shipped with the game (registered under "ScriptableManagers")
// that keeps its state for the whole run, across scene reloads. The root component initialises
// some of them again on every scene load.
class ScriptableBase : public engine::Object {
public:
    virtual void Initialize() {}
};

}  // namespace Velmora
