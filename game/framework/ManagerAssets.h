#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/framework/OrrinUtil.h"
#include "game/framework/ScriptableBase.h"

namespace Velmora {

// The current world's manager asset of type T (registered under "ScriptableManagers"), nullptr
// when there is none or no world.
template <class T>
T* FindManager() {
    engine::World* world = engine::World::CurrentOrNull();
    return world != nullptr ? world->FindAsset<T>(OrrinUtil::SCRIPTABLE_MANAGERS_PATH) : nullptr;
}

// Makes `asset` the manager asset named `name`, found by its type from then on.
inline void RegisterManager(engine::World& world, std::string name,
                            std::unique_ptr<ScriptableBase> asset) {
    world.RegisterAsset(std::string(OrrinUtil::SCRIPTABLE_MANAGERS_PATH), name, std::move(asset));
}

}  // namespace Velmora
