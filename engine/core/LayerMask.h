#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"

namespace engine {

// One world's thirty-two layer names. Built in: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; a game defines its own at start-up.
class LayerNames : public WorldSystem {
public:
    LayerNames();
    int NameToLayer(std::string_view name) const;
    std::string LayerToName(int layer) const;
    void Define(int layer, std::string name);

private:
    std::array<std::string, 32> names_;
};

// The current world's layers by name, and masks of them.
struct LayerMask {
    static constexpr int Everything = ~0;

    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    static int GetMask(std::initializer_list<std::string_view> names);
    static void Define(int layer, std::string name);
};

}  // namespace engine
