#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Velmora {

class AudioManager;
class ColorManager;
class DataManager;
class GameManager;
class LevelManager;
class MaterialManager;
class ParticleManager;
class PrefabManager;
class ScriptableBase;
class SpriteManager;
class SystemControlManager;

// The framework's root component: it gathers the manager assets, initialises those that need
// it on every scene load, and makes the scene's game manager. One per scene, made on first use
// of Instance() on a hidden object "VelmoraManagers"; a scene does not carry one of its own.
class VelmoraManagers : public engine::Behaviour {
public:
    // The scene's root component. A new one loads every asset under "ScriptableManagers" and
    // wakes; one already in the scene is returned as found.
    static VelmoraManagers* Instance();

    // Marks the game as initialised in the log ("Game Initialized").
    void Init();

    // Every manager asset found under "ScriptableManagers", in registration order.
    std::vector<ScriptableBase*> managers;
    // This scene's game manager.
    engine::Ref<GameManager> gameManager;

    // The manager asset of each kind, nullptr when none was found.
    ::Velmora::AudioManager* AudioManager() const { return audioManager_; }
    ::Velmora::ColorManager* ColorManager() const { return colorManager_; }
    ::Velmora::DataManager* DataManager() const { return dataManager_; }
    ::Velmora::LevelManager* LevelManager() const { return levelManager_; }
    ::Velmora::ParticleManager* ParticleManager() const { return particleManager_; }
    ::Velmora::PrefabManager* PrefabManager() const { return prefabManager_; }
    ::Velmora::SpriteManager* SpriteManager() const { return spriteManager_; }
    ::Velmora::SystemControlManager* SystemControlManager() const { return systemControlManager_; }
    ::Velmora::MaterialManager* MaterialManager() const { return materialManager_; }

private:
    void WakeUp();
    void SetManagers();
    template <class T>
    T* FindManager(const char* className) const;

    // Level events for analytics, reported through the live analytics component (if any).
    void OnLevelStarted();
    void OnLevelCompleted();
    void OnLevelFailed();

    ::Velmora::AudioManager* audioManager_ = nullptr;
    ::Velmora::ColorManager* colorManager_ = nullptr;
    ::Velmora::DataManager* dataManager_ = nullptr;
    ::Velmora::LevelManager* levelManager_ = nullptr;
    ::Velmora::ParticleManager* particleManager_ = nullptr;
    ::Velmora::PrefabManager* prefabManager_ = nullptr;
    ::Velmora::SpriteManager* spriteManager_ = nullptr;
    ::Velmora::SystemControlManager* systemControlManager_ = nullptr;
    ::Velmora::MaterialManager* materialManager_ = nullptr;

    static inline engine::Ref<VelmoraManagers> instance;
};

}  // namespace Velmora
