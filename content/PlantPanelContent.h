#pragma once

#include "engine/core/World.h"

namespace engine {
class RectTransform;
}

namespace Velmora {
class PrefabManager;
}

namespace content::PlantPanelContent {

// The plant button: a card with the plant's icon, its price and its harvest value, a lock over a
// kind not yet unlocked and an advertisement badge for the rewarded version. Registered as a
// template and named in the template catalogue.
void RegisterPlantButtonTemplate(engine::World& world, Velmora::PrefabManager& prefabs);

// The scrolling row of plant buttons along the bottom of `shopPanel`, with its first button.
void BuildPlantPanel(engine::RectTransform* shopPanel);

}  // namespace content::PlantPanelContent
