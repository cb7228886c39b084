#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace content {

// Puts the farm's decorations in the scene, under one object "Decorations": the same small set
// for every island (trees on the sand of its far shore and its corners, boats, buoys and rocks
// in the water behind it and in the bay to its right, gulls circling over the water, clouds low
// over the sea beyond). Nothing stands on a cell or on the near side, where it would hide the
// farm from the camera. `islandCentres` are the islands' centres, in island order.
void PlaceDecorations(const std::vector<engine::Vector3>& islandCentres);

}  // namespace content
