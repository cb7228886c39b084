#pragma once

#include "engine/core/World.h"

namespace engine {
class GameObject;
}

namespace content {

// The dig tool in the Main scene: a round button holding a pickaxe at the right end of the plant
// row under the shop table, so that it stays put while the farm pans under it.
//
// Objects, by name: "DigButton" (the button, on the "UI" layer) with its "Plate", "Icon", "Cost"
// label, "AdBadge" and the hidden "Pickaxe" the finger carries in dig mode.
namespace DigToolContent {

// The meshes and material (once per world).
void Register(engine::World& world);
// Builds the dig button onto the shop ("FieldShop") of the scene being loaded.
void Build(engine::GameObject* shop);

}  // namespace DigToolContent
}  // namespace content
