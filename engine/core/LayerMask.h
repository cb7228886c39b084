#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Thirty-two named layers. Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI", 8 "GridCell", 9 "SecondCameraRender"; games define more with Define.
struct LayerMask {
    static constexpr int Everything = ~0;

    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    static int GetMask(std::initializer_list<std::string_view> names);
    static void Define(int layer, std::string name);
};

}  // namespace engine
