/*
 * Lends out particle effects and collects them for reuse, so that a new one is created when no
 * idle one of its type is left. GetParticle takes an entry out of the pool, places and plays the
 * object, and schedules its return unless told not to; GiveBack deactivates the object and puts
 * the entry back. Initialize has to run first, since it creates the holder under which new and
 * returned effects are kept.
 */
#include "game/framework/ParticleManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/framework/Log.h"

namespace Velmora {

using tessel::ParticlePool;
using tessel::ParticleType;

void ParticleManager::Initialize() {
    particlePool.clear();
    engine::GameObject* holder = engine::GameObject::Create("ParticlePool");
    holder->SetHidden(true);
    poolParent = holder->transform();
}

const std::string* ParticleManager::FindTemplate(ParticleType type) const {
    std::string_view name = tessel::EnumName(type);
    for (const std::string& particle : particles) {
        if (particle == name)
            return &particle;
    }
    return nullptr;
}

bool ParticleManager::IsIdle(const engine::GameObject* particle) const {
    return std::any_of(particlePool.begin(), particlePool.end(),
                       [particle](const ParticlePool& e) { return e.particle.get() == particle; });
}

engine::GameObject* ParticleManager::GetParticle(ParticleType type, engine::Vector3 position,
                                                 engine::Vector3 scale, engine::Vector3 rotation,
                                                 engine::Transform* parent, float destroyTime,
                                                 const engine::Material* material) {
    const std::string* name = FindTemplate(type);
    if (name == nullptr)
        return nullptr;
    auto idle = particlePool.end();
    // When no entry of this type is idle, one is made and pushed, and the search runs again, so
    // the second pass finds it. Searching anew also matters because push_back may invalidate the
    // old iterator.
    while ((idle = std::find_if(particlePool.begin(), particlePool.end(),
                                [type](const ParticlePool& e) {
                                    return e.particleType == type;
                                })) == particlePool.end()) {
        engine::GameObject* made = engine::Instantiate(*name, poolParent.get());
        if (made == nullptr)
            return nullptr;
        particlePool.push_back({made, type});
    }
    // Copied before the erase, which invalidates the iterator; the delayed return below needs the
    // entry too.
    ParticlePool entry = *idle;
    particlePool.erase(idle);

    engine::GameObject* object = entry.particle.get();
    // The entry has already left the pool, so a dead one is not met again by later calls.
    if (object == nullptr) {
        Log::Message("Particle Null ", Log::Colors::red);
        return nullptr;
    }
    auto* system = object->GetComponent<engine::ParticleSystem>();
    object->SetActive(true);
    if (system != nullptr)
        system->Play(true);
    object->transform()->SetParent(parent, true);
    object->transform()->SetPosition(position);
    if (scale != engine::Vector3::zero())
        object->transform()->SetLocalScale(scale);
    if (rotation != engine::Vector3::zero())
        object->transform()->SetEulerAngles(rotation);
    object->SetActive(true);
    if (material != nullptr && system != nullptr) {
        engine::Material* own = system->material();
        own->SetColor("_EmissionColor", material->GetColor("_EmissionColor"));
        own->SetColor(material->color());
    }
    if (system != nullptr && !system->playOnAwake)
        system->Play(true);
    // Exactly -1 turns the timed return off; 0 still schedules one.
    if (destroyTime != -1.0f) {
        engine::DelayedCall::After(object, destroyTime, [this, entry] { GiveBack(entry); });
    }
    return object;
}

void ParticleManager::GiveBack(const ParticlePool& entry) {
    engine::GameObject* object = entry.particle.get();
    // An effect can be returned by hand before its timer fires; a second entry for the same object
    // would let two callers receive it.
    if (object == nullptr || IsIdle(object))
        return;
    particlePool.push_back(entry);
    object->SetActive(false);
    object->transform()->SetParent(poolParent.get(), true);
}

void ParticleManager::GiveBack(engine::GameObject* particle) {
    if (particle == nullptr)
        return;
    // The type is recovered from the object's name; an object whose name matches no type is left
    // as it is.
    for (int i = 0; i < tessel::EnumCount<ParticleType>(); ++i) {
        auto type = static_cast<ParticleType>(i);
        if (particle->name() == tessel::EnumName(type)) {
            GiveBack(ParticlePool{particle, type});
            return;
        }
    }
}

}  // namespace Velmora
