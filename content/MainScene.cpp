#include "content/MainScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/core/ColorManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MaterialManager.h"
#include "game/core/ObjectManager.h"
#include "game/core/OrrinUtil.h"
#include "game/core/ParticleManager.h"
#include "game/core/PlayButton.h"
#include "game/core/PrefabManager.h"
#include "game/core/SpriteManager.h"
#include "game/core/SystemControlManager.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameDataController.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ImpressionAnalyticsController.h"

namespace content {

namespace {

template <class T>
void RegisterManager(engine::World& world, const char* name) {
    world.RegisterAsset(std::string(Velmora::OrrinUtil::SCRIPTABLE_MANAGERS_PATH), name,
                        std::make_unique<T>());
}

void RegisterManagerAssets(engine::World& world) {
    RegisterManager<Velmora::AudioManager>(world, "AudioManager");
    RegisterManager<Velmora::ColorManager>(world, "ColorManager");
    RegisterManager<Velmora::DataManager>(world, "DataManager");
    RegisterManager<Velmora::LevelManager>(world, "LevelManager");
    RegisterManager<Velmora::ParticleManager>(world, "ParticleManager");
    RegisterManager<Velmora::PrefabManager>(world, "PrefabManager");
    RegisterManager<Velmora::SpriteManager>(world, "SpriteManager");
    RegisterManager<Velmora::SystemControlManager>(world, "SystemControlManager");
    RegisterManager<Velmora::MaterialManager>(world, "MaterialManager");
}

void BuildMain() {
    engine::GameObject::Create("ObjectManager")->AddComponent<tessel::ObjectManager>();
    auto* savedGame = engine::GameObject::Create("GameDataController")
                          ->AddComponent<tessel::GameDataController>();
    savedGame->dataManager = engine::Resources::Load<Velmora::DataManager>(
        std::string(Velmora::OrrinUtil::SCRIPTABLE_MANAGERS_PATH), "DataManager");
    engine::GameObject::Create("AnalyticsEvents")->AddComponent<tessel::AnalyticsEvents>();
    engine::GameObject::Create("ImpressionAnalyticsController")
        ->AddComponent<tessel::ImpressionAnalyticsController>();
    engine::GameObject::Create("PlayButton")->AddComponent<tessel::PlayButton>();
}

}  // namespace

void RegisterMainScene(engine::World& world) {
    RegisterManagerAssets(world);
    world.RegisterScene(std::string(Velmora::OrrinUtil::MAIN_SCENE), BuildMain);
}

}  // namespace content
