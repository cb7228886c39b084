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
    if (auto* found = world.FindObjectOfType<VelmoraManagers>(true)) {
        instance = found;
        return found;
    }
    engine::GameObject* holder = engine::GameObject::Create("VelmoraManagers");
    holder->SetHidden(true);
    auto* created = holder->AddComponent<VelmoraManagers>();
    instance = created;
    created->managers = engine::Resources::LoadAll<ScriptableBase>(
        std::string(OrrinUtil::SCRIPTABLE_MANAGERS_PATH));
    created->WakeUp();
    return created;
}

void VelmoraManagers::Init() {
    Log::Message("Game Initialized", Log::Colors::green);
}

template <class T>
T* VelmoraManagers::FindManager(const char* className) const {
    for (ScriptableBase* asset : managers) {
        if (asset == nullptr || asset->name().find(className) == std::string::npos)
            continue;
        T* manager = dynamic_cast<T*>(asset);
        if (manager == nullptr) {
            engine::Debug::LogError("manager asset " + asset->name() + " is not a " + className);
        }
        return manager;
    }
    return nullptr;
}

void VelmoraManagers::SetManagers() {
    audioManager_ = FindManager<::Velmora::AudioManager>("AudioManager");
    colorManager_ = FindManager<::Velmora::ColorManager>("ColorManager");
    dataManager_ = FindManager<::Velmora::DataManager>("DataManager");
    levelManager_ = FindManager<::Velmora::LevelManager>("LevelManager");
    particleManager_ = FindManager<::Velmora::ParticleManager>("ParticleManager");
    prefabManager_ = FindManager<::Velmora::PrefabManager>("PrefabManager");
    spriteManager_ = FindManager<::Velmora::SpriteManager>("SpriteManager");
    systemControlManager_ = FindManager<::Velmora::SystemControlManager>("SystemControlManager");
    materialManager_ = FindManager<::Velmora::MaterialManager>("MaterialManager");
}

void VelmoraManagers::WakeUp() {
    SetManagers();
    if (levelManager_ != nullptr) {
        levelManager_->Initialize();
    } else {
        Log::Message("Level Manager Scriptable not found!", Log::Colors::red);
    }
    if (dataManager_ != nullptr)
        dataManager_->Initialize();
    if (particleManager_ != nullptr)
        particleManager_->Initialize();
    GameManager* manager = GameManager::Instance();
    gameManager = manager;
    manager->GameStart.Subscribe<&VelmoraManagers::OnLevelStarted>(this);
    manager->GameWin.Subscribe<&VelmoraManagers::OnLevelCompleted>(this);
    manager->GameFail.Subscribe<&VelmoraManagers::OnLevelFailed>(this);
}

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
