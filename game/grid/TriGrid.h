#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/core/GameEnums.h"

namespace tessel {

// Grid coordinates of one triangle cell: x counts positions along a row, y counts rows.
struct TriCoord {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const TriCoord&) const = default;
};

// A set of triangles given as offsets from an anchor triangle of a direction; offsets[0] is
// usually (0, 0), the anchor itself.
struct TriShape {
    TriDirection anchor = TriDirection::Up;
    std::vector<TriCoord> offsets;
};

// The geometry of the triangle lattice that islands and pieces share. Cells are equilateral
// triangles of edge `kSide` on the ground plane (world y = 0), rows running along x, row y + 1
// lying further along +z than row y. The world camera looks along +z, so (x, y + 1) is the cell
// straight above (x, y) on screen: the same centre x, one row further away.
//
// In a row the triangles alternate: the cell at (x, y) points up (its apex towards +z) when
// x + y is even and down when it is odd. Neighbouring positions along a row are half an edge
// apart. Positions are local to the grid's origin: cell (0, 0) points up, its base lies on the
// x axis and its centre is at (0, 0, kRowHeight / 3).
namespace TriGrid {

inline constexpr float kSide = 1.0f;
inline constexpr float kRowHeight = 0.8660254f;  // kSide * sqrt(3) / 2

TriDirection DirectionAt(TriCoord cell);
// The centroid of a cell, on the ground plane.
engine::Vector3 CellCentre(TriCoord cell);
// The three corners, counter-clockwise seen from above (apex first).
std::array<engine::Vector3, 3> CellCorners(TriCoord cell);
// The cell whose triangle contains a local point (its y is ignored).
TriCoord CellAt(engine::Vector3 local);

// A triangle seen from an anchor triangle: an offset in grid coordinates. The direction of the
// triangle follows from the anchor's: the same when dx + dy is even, the other when odd.
TriDirection DirectionOfOffset(TriDirection anchor, TriCoord offset);

// The shape turned by one sixth of a turn (60 degrees counter-clockwise seen from above) about a
// corner of the lattice, which maps the lattice onto itself and swaps up and down triangles. The
// turned offsets keep their order; the first one becomes the new anchor (offset (0, 0)).
TriShape TurnSixth(const TriShape& shape);
// The mirror image about the line along z through the anchor's centre (dx becomes -dx).
TriShape Mirror(const TriShape& shape);
// The shape's cells as a sorted set placed by a fixed rule (lowest row first, its leftmost cell at
// x 0 or 1 by its direction), so that two shapes cover the same cells up to a move along the
// lattice exactly when their canonical cells are equal.
std::vector<TriCoord> CanonicalCells(const TriShape& shape);

// Hexagonal islands: a hexagon of `radius` rings around a lattice corner. Ring 1 is the six
// triangles around the corner, ring k holds 6 (2k - 1) triangles, the whole hexagon 6 radius².
// The hexagon's corners lie on its x axis, so each ring adds one edge (one world unit) to its
// half-width.
struct HexCell {
    TriCoord coord;
    TriDirection direction = TriDirection::Up;
    int ring = 1;
};
struct Hexagon {
    int radius = 1;
    int width = 1;               // coordinate bounds: 0 <= x < width
    int height = 1;              // 0 <= y < height
    engine::Vector3 centre;      // the middle corner, in local grid space
    std::vector<HexCell> cells;  // row by row from y = 0, along x within a row
};
Hexagon MakeHexagon(int radius);
// The ring (1 = innermost) of a local point relative to a hexagon's centre corner.
int RingOf(engine::Vector3 local, engine::Vector3 centre);

}  // namespace TriGrid
}  // namespace tessel
