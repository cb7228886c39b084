#pragma once

#include <vector>

#include "game/core/GameEnums.h"
#include "game/grid/TriGrid.h"

namespace content {

// One triangle of a piece: its cell as an offset from the anchor triangle, and its direction.
struct ShapeTriangle {
    int dx = 0;
    int dy = 0;
    tessel::TriDirection direction = tessel::TriDirection::Up;
};

// The triangles of one piece shape; the first one is the anchor, at offset (0, 0).
struct ShapeEntry {
    tessel::FieldShape shape = tessel::FieldShape::Dot;
    std::vector<ShapeTriangle> triangles;
};

// Every piece shape from Dot to DotR, in value order.
const std::vector<ShapeEntry>& ShapeTable();
// The entry of `shape`, nullptr for None.
const ShapeEntry* FindShape(tessel::FieldShape shape);
// The entry as a lattice shape, for turning and comparing.
tessel::TriShape ToTriShape(const ShapeEntry& entry);

}  // namespace content
