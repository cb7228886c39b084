/*
 * Gives access to the manager assets from one component and passes level events on to the
 * analytics. Instance returns the cached component, adopts one from the scene, or creates a hidden
 * holder, loads the assets into it and calls WakeUp. WakeUp initialises the level, data and
 * particle managers and subscribes to the game manager's start, win and fail events. The handlers
 * look up the analytics when an event arrives and do nothing if there is none.
 */
#include "game/framework/VelmoraManagers.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ColorManager.h"
#include "game/framework/DataManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/ILevelAnalytics.h"
#include "game/framework/LevelManager.h"
#include "game/framework/Log.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/MaterialManager.h"
#include "game/framework/OrrinUtil.h"
#include "game/framework/ParticleManager.h"
#include "game/framework/PrefabManager.h"
#include "game/framework/SpriteManager.h"
#include "game/framework/SystemControlManager.h"

namespace Velmora {

VelmoraManagers* VelmoraManagers::Instance() {
    if (VelmoraManagers* current = instance.get())
        return current;
    engine::World& world = engine::World::Current();
    if (auto* found = world.FindObjectOfType<VelmoraManagers>(true)) {
        // An adopted component is only cached; this path neither loads assets nor calls WakeUp.
        instance = found;
        return found;
    }
    engine::GameObject* holder = engine::GameObject::Create("VelmoraManagers");
    holder->SetHidden(true);
    auto* created = holder->AddComponent<VelmoraManagers>();
    // Cached before the loading and WakeUp, so that a nested call to Instance gets this component
    // instead of creating a second one.
    instance = created;
    created->managers = engine::Resources::LoadAll<ScriptableBase>(
        std::string(OrrinUtil::SCRIPTABLE_MANAGERS_PATH));
    // Has to follow the loading, because WakeUp asks for managers right away.
    created->WakeUp();
    return created;
}

void VelmoraManagers::Init() {
    Log::Message("Game Initialized", Log::Colors::green);
}

::Velmora::AudioManager* VelmoraManagers::AudioManager() const {
    // The qualified name is required here and in the accessors below: inside this class the plain
    // name means the member function, not the type.
    return FindManager<::Velmora::AudioManager>();
}
::Velmora::ColorManager* VelmoraManagers::ColorManager() const {
    return FindManager<::Velmora::ColorManager>();
}
::Velmora::DataManager* VelmoraManagers::DataManager() const {
    return FindManager<::Velmora::DataManager>();
}
::Velmora::LevelManager* VelmoraManagers::LevelManager() const {
    return FindManager<::Velmora::LevelManager>();
}
::Velmora::ParticleManager* VelmoraManagers::ParticleManager() const {
    return FindManager<::Velmora::ParticleManager>();
}
::Velmora::PrefabManager* VelmoraManagers::PrefabManager() const {
    return FindManager<::Velmora::PrefabManager>();
}
::Velmora::SpriteManager* VelmoraManagers::SpriteManager() const {
    return FindManager<::Velmora::SpriteManager>();
}
::Velmora::SystemControlManager* VelmoraManagers::SystemControlManager() const {
    return FindManager<::Velmora::SystemControlManager>();
}
::Velmora::MaterialManager* VelmoraManagers::MaterialManager() const {
    return FindManager<::Velmora::MaterialManager>();
}

void VelmoraManagers::WakeUp() {
    // Managers are initialised in the order level, data, particle, before any game event is
    // subscribed to. A missing level manager is logged, while the other two are skipped silently.
    if (::Velmora::LevelManager* levels = LevelManager()) {
        levels->Initialize();
    } else {
        Log::Message("Level Manager Scriptable not found!", Log::Colors::red);
    }
    if (::Velmora::DataManager* data = DataManager())
        data->Initialize();
    if (::Velmora::ParticleManager* particles = ParticleManager())
        particles->Initialize();
    // A game manager must be available at this point, as its events are used at once.
    GameManager* manager = GameManager::Instance();
    gameManager = manager;
    // Every call of WakeUp subscribes anew, so it should run once per component; otherwise the
    // analytics would hear of each level event twice.
    subscriptions_ += manager->GameStart.Subscribe<&VelmoraManagers::OnLevelStarted>(this);
    subscriptions_ += manager->GameWin.Subscribe<&VelmoraManagers::OnLevelCompleted>(this);
    subscriptions_ += manager->GameFail.Subscribe<&VelmoraManagers::OnLevelFailed>(this);
}

ILevelAnalytics* VelmoraManagers::LevelAnalytics() {
    // Searched afresh for each event rather than cached, so a change of scene leaves no outdated
    // pointer. Without a world the result is nullptr, which the handlers treat like absent
    // analytics.
    engine::World* world = engine::World::CurrentOrNull();
    return world != nullptr ? world->FindObjectOfType<ILevelAnalytics>(true) : nullptr;
}

void VelmoraManagers::OnLevelStarted() {
    if (ILevelAnalytics* analytics = LevelAnalytics())
        analytics->Start_level_Event();
}

void VelmoraManagers::OnLevelCompleted() {
    // A win is reported as a completed level; starts and failures go through their own handlers in
    // the same way.
    if (ILevelAnalytics* analytics = LevelAnalytics())
        analytics->Completed_level_Event();
}

void VelmoraManagers::OnLevelFailed() {
    if (ILevelAnalytics* analytics = LevelAnalytics())
        analytics->Fail_level_Event();
}

}  // namespace Velmora
