#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"

namespace Velmora {

class AudioManager;
class ColorManager;
class DataManager;
class GameManager;
class ILevelAnalytics;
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

    // The manager asset of each kind (see FindManager), nullptr when there is none.
    ::Velmora::AudioManager* AudioManager() const;
    ::Velmora::ColorManager* ColorManager() const;
    ::Velmora::DataManager* DataManager() const;
    ::Velmora::LevelManager* LevelManager() const;
    ::Velmora::ParticleManager* ParticleManager() const;
    ::Velmora::PrefabManager* PrefabManager() const;
    ::Velmora::SpriteManager* SpriteManager() const;
    ::Velmora::SystemControlManager* SystemControlManager() const;
    ::Velmora::MaterialManager* MaterialManager() const;

private:
    void WakeUp();

    // Level events for analytics, reported through the live analytics component (if any).
    static ILevelAnalytics* LevelAnalytics();
    void OnLevelStarted();
    void OnLevelCompleted();
    void OnLevelFailed();

    static inline engine::WorldRef<VelmoraManagers> instance;
    engine::Subscriptions subscriptions_;
};

}  // namespace Velmora
