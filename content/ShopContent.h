#pragma once

#include "engine/core/World.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace content {

// The field shop as the player sees it: a wooden table along the bottom of the screen with three
// slots, the bin at its left end and the triangle tile button at its right end, drawn by the shop
// camera on top of the farm; and the plant panel of plant buttons below it.
namespace ShopContent {

// The layer of the shop's tap targets: the farm camera's rays reach it, and it is drawn by
// nobody (the visible parts are on "SecondCameraRender").
inline constexpr const char* kTapLayer = "UI";
// Number of slots on the table.
inline constexpr int kSlotCount = 3;

// Meshes and materials of the table, the slots and the buttons.
void RegisterAssets(engine::World& world);

// The shop under the farm camera, placed over the top part of `shopPanel`, and the plant panel
// in its lower part. Moves the shop camera under the farm camera so that both see the shop
// alike.
void BuildShop(engine::GameObject* mainCamera, engine::GameObject* shopCamera,
               engine::RectTransform* shopPanel);

}  // namespace ShopContent

}  // namespace content
