#pragma once

#include <string>

namespace engine {
class World;
}
namespace Velmora {
class PrefabManager;
}

namespace content {

// The mill every open island gets: a tower at the island's centre with an arm that sweeps the
// rings, its growth-state effects along the arm and a trail behind the tip. Also registers the
// mill's settings ("Settings"/"FarmMillSettings").
void RegisterMillTemplate(engine::World& world, Velmora::PrefabManager& prefabs);

inline constexpr const char* kMillTemplateName = "FarmMill";
inline constexpr const char* kMillSettingsFolder = "Settings";
inline constexpr const char* kMillSettingsName = "FarmMillSettings";

}  // namespace content
