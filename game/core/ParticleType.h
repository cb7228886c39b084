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
    static constexpr auto values = std::to_array<std::string_view>(
        {"Default", "ChibiPopParticle", "SmokeParticle", "SmokeParticleShop", "UnlockPlantButton",
         "TrianglePurchase"});
};
static_assert(NamesEndAt(ParticleType::TrianglePurchase), "a name for every ParticleType");

}  // namespace tessel
