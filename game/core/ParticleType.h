#pragma once

#include <array>
#include <string_view>

#include "game/core/GameEnums.h"

namespace tessel {

// The particle effects the game plays; a template serves the type whose name it carries.
enum class ParticleType : int {
    Default = 0,
    ChibiPopParticle,
    SmokeParticle,
    SmokeParticleShop,
    UnlockPlantButton,
    TrianglePurchase,
};

template <>
struct EnumNames<ParticleType> {
    static constexpr std::array<std::string_view, 6> values = {
        "Default",           "ChibiPopParticle",  "SmokeParticle",
        "SmokeParticleShop", "UnlockPlantButton", "TrianglePurchase"};
};

}  // namespace tessel
