/*
 * Creates the root component on demand, loads the manager assets into it and connects it to the
 * game manager's level events. Instance() is the way in: it tries the cached reference, then the
 * scene, and only then builds a new object and wakes it. Waking initialises the level, data and
 * particle managers before the game manager is fetched, and from then on each level event is
 * passed on to analytics.
 */
#include "game/core/VelmoraManagers.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/core/ColorManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Log.h"
#include "game/core/ManagerAssets.h"
#include "game/core/MaterialManager.h"
#include "game/core/OrrinUtil.h"
#include "game/core/ParticleManager.h"
#include "game/core/PrefabManager.h"
#include "game/core/SpriteManager.h"
#include "game/core/SystemControlManager.h"
#include "game/persistence/DataManager.h"
#include "game/services/AnalyticsEvents.h"

namespace Velmora {

VelmoraManagers* VelmoraManagers::Instance() {
    if (VelmoraManagers* current = instance.get())
        return current;
    engine::World& world = engine::World::Current();
    // A component found in the scene is only cached; its assets are not loaded and WakeUp is not
    // run for it here.
    if (auto* found = world.FindObjectOfType<VelmoraManagers>(true)) {
        instance = found;
        return found;
    }
    engine::GameObject* holder = engine::GameObject::Create("VelmoraManagers");
    holder->SetHidden(true);
    auto* created = holder->AddComponent<VelmoraManagers>();
    // Cached before WakeUp, so that code reached from there which asks for Instance() gets this
    // component and does not build a second one.
    instance = created;
    created->managers = engine::Resources::LoadAll<ScriptableBase>(
        std::string(OrrinUtil::SCRIPTABLE_MANAGERS_PATH));
    created->WakeUp();
    return created;
}

void VelmoraManagers::Init() {
    Log::Message("Game Initialized", Log::Colors::green);
}

::Velmora::AudioManager* VelmoraManagers::AudioManager() const {
    // Inside the class the plain name AudioManager means this method, so the type needs its full
    // ::Velmora:: path. The same holds for the accessors below.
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
    // Only a missing level manager is logged; missing data or particle managers are passed over
    // silently.
    if (::Velmora::LevelManager* levels = LevelManager()) {
        levels->Initialize();
    } else {
        Log::Message("Level Manager Scriptable not found!", Log::Colors::red);
    }
    if (::Velmora::DataManager* data = DataManager())
        data->Initialize();
    if (::Velmora::ParticleManager* particles = ParticleManager())
        particles->Initialize();
    GameManager* manager = GameManager::Instance();
    gameManager = manager;
    // Subscribed after the managers are initialised, so a level event handled here finds that
    // setup done.
    manager->GameStart.Subscribe<&VelmoraManagers::OnLevelStarted>(this);
    manager->GameWin.Subscribe<&VelmoraManagers::OnLevelCompleted>(this);
    manager->GameFail.Subscribe<&VelmoraManagers::OnLevelFailed>(this);
}

// The analytics component is looked up at each event and not stored, so one that appears later is
// still used. With none present the event is dropped.
void VelmoraManagers::OnLevelStarted() {
    if (auto* analytics = tessel::AnalyticsEvents::Instance())
        analytics->Start_level_Event();
}

void VelmoraManagers::OnLevelCompleted() {
    if (auto* analytics = tessel::AnalyticsEvents::Instance())
        analytics->Completed_level_Event();
}

void VelmoraManagers::OnLevelFailed() {
    if (auto* analytics = tessel::AnalyticsEvents::Instance())
        analytics->Fail_level_Event();
}

}  // namespace Velmora
