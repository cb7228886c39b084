#pragma once

#include <memory>

#include "content/ShapeTable.h"
#include "engine/render/Mesh.h"

namespace content {

// The one mesh of a piece: a raised tile of soil over all its triangles, with a bevelled rim
// around the outline and a narrow gap to the neighbouring cells, and furrows across the top.
// The origin is the centre of the anchor triangle, the bottom at height 0. Vertex colours are
// shades of white so that the piece's material gives the colour. `plain` gives the look for the
// farm's camera, which sees the pieces from the front and from high above: the same tile
// without the walls that face the back and with each furrow's shaded back slope only.
std::unique_ptr<engine::Mesh> BuildFieldMesh(const ShapeEntry& shape, bool plain = false);

// Height of the tile's top, where plants stand.
inline constexpr float kFieldTopHeight = 0.16f;

}  // namespace content
