#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "game/core/ParticlePool.h"
#include "game/framework/ScriptableBase.h"

namespace Velmora {

// Manager asset: the particle effects and the pool of idle ones. An effect is handed out by
// GetParticle and comes back by itself after its time, or when given back.
class ParticleManager : public ScriptableBase {
public:
    // Effect templates (template names); a template serves the type of the same name.
    std::vector<std::string> particles;
    // The idle effects.
    std::vector<tessel::ParticlePool> particlePool;
    // Holder of the idle effects in the current scene.
    engine::Ref<engine::Transform> poolParent;

    // Starts an empty pool for the scene that is loading.
    void Initialize() override;

    // Plays an effect of `type` at `position`, under `parent`; a scale or rotation of zero keeps
    // the template's. With `material` the effect takes its main and emission colours. The effect
    // goes back to the pool after `destroyTime` seconds, never by itself for -1. nullptr when
    // the type has no template.
    engine::GameObject* GetParticle(tessel::ParticleType type = tessel::ParticleType::Default,
                                    engine::Vector3 position = engine::Vector3::zero(),
                                    engine::Vector3 scale = engine::Vector3::zero(),
                                    engine::Vector3 rotation = engine::Vector3::zero(),
                                    engine::Transform* parent = nullptr, float destroyTime = 3.0f,
                                    const engine::Material* material = nullptr);

    // Puts an effect handed out by GetParticle back into the pool (nothing if it is there).
    void GiveBack(const tessel::ParticlePool& entry);
    void GiveBack(engine::GameObject* particle);

private:
    const std::string* FindTemplate(tessel::ParticleType type) const;
    bool IsIdle(const engine::GameObject* particle) const;
};

}  // namespace Velmora
