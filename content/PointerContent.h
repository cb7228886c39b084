#pragma once

#include "engine/core/World.h"

namespace engine {
class Camera;
}

namespace content {

// The player's finger in the Main scene: the pointer controller that carries pieces and the
// pickaxe, and the invisible surface under the farm that keeps a dragged piece under the finger
// wherever it goes.
//
// The pointer's rays see the grid cells ("GridCell"), the shop's touch colliders ("UI") and that
// surface ("DragSurface"); the shop, the bin and the dig button put their colliders on "UI".
namespace PointerContent {

// The layers and settings the pointer needs (once per world, before the scene loads).
void Register(engine::World& world);
// Builds the pointer controller and the drag surface into the scene being loaded.
void Build(engine::Camera* worldCamera);
// The layers the pointer's rays see.
int RayLayer();

}  // namespace PointerContent
}  // namespace content
