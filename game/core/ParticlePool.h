#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/ParticleType.h"

namespace tessel {

// One particle effect made by the particle pool, and the type it plays.
struct ParticlePool {
    engine::Ref<engine::GameObject> particle;
    ParticleType particleType = ParticleType::Default;
};

}  // namespace tessel
