/*
 * Gives the scene one game manager and drives its restarts. Instance caches the manager it finds
 * or makes; WakeUp ties the state flags to the events, so raising GameStart, GameWin, GameFail or
 * FinishEnter is what changes them. NextLevel and PreviousLevel step the stored level and share
 * RestartLevel.
 */
#include "game/framework/GameManager.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/DeferredWrites.h"
#include "game/core/ActionManager.h"
#include "game/framework/IGameProgressStore.h"
#include "game/framework/OrrinUtil.h"

namespace Velmora {

GameManager* GameManager::Instance() {
    if (GameManager* current = instance.get())
        return current;
    engine::World& world = engine::World::Current();
    if (auto* found = world.FindObjectOfType<GameManager>(true)) {
        instance = found;
        return found;
    }
    engine::GameObject* holder = engine::GameObject::Create("GameManager");
    holder->SetHidden(true);
    auto* created = holder->AddComponent<GameManager>();
    // Stored before WakeUp, so a call to Instance from within it would return this object instead
    // of searching again.
    instance = created;
    created->WakeUp();
    return created;
}

void GameManager::WakeUp() {
    subscriptions_ += GameStart.Subscribe<&GameManager::MarkStarted>(this);
    subscriptions_ += GameWin.Subscribe<&GameManager::MarkFinished>(this);
    subscriptions_ += GameFail.Subscribe<&GameManager::MarkFinished>(this);
    subscriptions_ += FinishEnter.Subscribe<&GameManager::MarkFinishEntered>(this);
    subscriptions_ +=
        engine::Application::pauseChanged().Subscribe<&GameManager::OnApplicationPause>(this);
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused)
        return;
    IGameProgressStore::Required("the game manager").SetOfflineOfferTime();
    // Comes after the time is noted, so that this write is flushed too if it was deferred.
    engine::World::Current().System<engine::DeferredWrites>().Flush();
}

void GameManager::RestartLevel() {
    tessel::ActionManager::ClearActionManagerData();
    GameRestart.Raise();
    engine::SceneManager::LoadScene(std::string(OrrinUtil::MAIN_SCENE));
}

void GameManager::NextLevel() {
    // Stepped before the restart, because LevelManager::Initialize reads the level from the same
    // store.
    IGameProgressStore::Required("the game manager").IncrementLevel();
    RestartLevel();
}

void GameManager::PreviousLevel() {
    IGameProgressStore::Required("the game manager").DecrementLevel();
    RestartLevel();
}

}  // namespace Velmora
