/*
 * Names layers 8 and 9, so that other code can look them up by name.
 */
#include "content/Layers.h"

#include "engine/core/LayerMask.h"

namespace content {

void DefineLayers(engine::World& world) {
    auto& layers = world.System<engine::LayerNames>();
    layers.Define(8, "GridCell");
    layers.Define(9, "SecondCameraRender");
}

}  // namespace content
