/*
 * Converts between lattice cells and ground-plane points, and builds shapes and hexagon islands on
 * top of that. The parity of x + y decides a cell's direction, so the centre, corner and lookup
 * functions all rest on IsUp. Turning a shape goes through real positions (CellCentre, rotate,
 * CellAt), while mirroring and canonical placing stay in whole numbers. MakeHexagon walks a
 * bounding box and keeps the cells whose centre RingOf puts within the radius. No state is stored.
 */
#include "game/grid/TriGrid.h"

#include <algorithm>
#include <cmath>

namespace tessel::TriGrid {

namespace {

constexpr float kHalf = kSide * 0.5f;

// Adding 2 keeps the remainder non-negative when x + y is below zero: -1 % 2 is -1, which becomes
// 1, so the cell points down.
bool IsUp(TriCoord c) {
    return ((c.x + c.y) % 2 + 2) % 2 == 0;
}

// Where an anchor of a direction is put when a shape is turned or compared.
TriCoord AnchorCell(TriDirection anchor) {
    return anchor == TriDirection::Up ? TriCoord{0, 0} : TriCoord{1, 0};
}

// Twice the signed area of (a, b, p) in the ground plane: positive when p is left of a->b.
float Side(engine::Vector3 a, engine::Vector3 b, engine::Vector3 p) {
    return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
}

// Relies on CellCorners going counter-clockwise, so that an inside point lies left of all three
// edges. The slack makes a point on a shared edge count for both neighbours instead of being lost
// to rounding.
bool Contains(TriCoord cell, engine::Vector3 p) {
    auto c = CellCorners(cell);
    constexpr float kSlack = 1e-5f;
    return Side(c[0], c[1], p) >= -kSlack && Side(c[1], c[2], p) >= -kSlack &&
           Side(c[2], c[0], p) >= -kSlack;
}

bool Less(TriCoord a, TriCoord b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

}  // namespace

TriDirection DirectionAt(TriCoord cell) {
    return IsUp(cell) ? TriDirection::Up : TriDirection::Down;
}

engine::Vector3 CellCentre(TriCoord cell) {
    float third = IsUp(cell) ? kRowHeight / 3.0f : kRowHeight * 2.0f / 3.0f;
    return {static_cast<float>(cell.x) * kHalf, 0.0f,
            static_cast<float>(cell.y) * kRowHeight + third};
}

std::array<engine::Vector3, 3> CellCorners(TriCoord cell) {
    float x = static_cast<float>(cell.x) * kHalf;
    float bottom = static_cast<float>(cell.y) * kRowHeight;
    float top = bottom + kRowHeight;
    if (IsUp(cell))
        return {{{x, 0.0f, top}, {x - kHalf, 0.0f, bottom}, {x + kHalf, 0.0f, bottom}}};
    return {{{x, 0.0f, bottom}, {x + kHalf, 0.0f, top}, {x - kHalf, 0.0f, top}}};
}

// Rounding x to the nearest half edge can miss beside a slanted side, so both neighbours are tried
// too. Local (0.3, 0, 0.1) rounds to x = 1, but that down triangle is too narrow there and cell
// (0, 0) is returned.
TriCoord CellAt(engine::Vector3 local) {
    int y = static_cast<int>(std::floor(local.z / kRowHeight));
    int x = static_cast<int>(std::lround(local.x / kHalf));
    for (int dx : {0, -1, 1}) {
        TriCoord candidate{x + dx, y};
        if (Contains(candidate, local))
            return candidate;
    }
    // Only reached through rounding at a corner: the nearest centre of the row wins.
    TriCoord best{x, y};
    float bestDistance = 1e30f;
    for (int dx : {-1, 0, 1}) {
        TriCoord candidate{x + dx, y};
        engine::Vector3 d = CellCentre(candidate) - local;
        float distance = d.x * d.x + d.z * d.z;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

TriDirection DirectionOfOffset(TriDirection anchor, TriCoord offset) {
    bool same = IsUp(offset);
    if (same)
        return anchor;
    return anchor == TriDirection::Up ? TriDirection::Down : TriDirection::Up;
}

TriShape TurnSixth(const TriShape& shape) {
    TriShape turned;
    if (shape.offsets.empty()) {
        turned.anchor = shape.anchor;
        return turned;
    }
    TriCoord base = AnchorCell(shape.anchor);
    // (kHalf, 0, 0) is a corner of the lattice: the right end of cell (0, 0)'s base.
    const engine::Vector3 pivot{kHalf, 0.0f, 0.0f};
    const float c = 0.5f;
    const float s = 0.8660254f;
    std::vector<TriCoord> cells;
    // Centres are turned because they lie well away from the edges, where rounding cannot change
    // CellAt's answer. From an up anchor, (0, 0) lands on the down cell (0, -1) and (1, 0) on (0,
    // 0), so the new offsets are (0, 0) and (0, 1).
    for (TriCoord offset : shape.offsets) {
        engine::Vector3 p = CellCentre({base.x + offset.x, base.y + offset.y}) - pivot;
        engine::Vector3 q{p.x * c - p.z * s, 0.0f, p.x * s + p.z * c};
        cells.push_back(CellAt(q + pivot));
    }
    turned.anchor = DirectionAt(cells[0]);
    for (TriCoord cell : cells)
        turned.offsets.push_back({cell.x - cells[0].x, cell.y - cells[0].y});
    return turned;
}

// Negating dx leaves dx + dy as even or odd as before, so each triangle keeps its direction and
// the anchor stays valid.
TriShape Mirror(const TriShape& shape) {
    TriShape mirrored{shape.anchor, {}};
    for (TriCoord offset : shape.offsets)
        mirrored.offsets.push_back({-offset.x, offset.y});
    return mirrored;
}

// An up anchor with offsets (0, 0), (-1, 0) and a down anchor with (0, 0), (1, 0) both come out as
// (1, 0), (2, 0). An empty shape gives an empty list.
std::vector<TriCoord> CanonicalCells(const TriShape& shape) {
    TriCoord base = AnchorCell(shape.anchor);
    std::vector<TriCoord> cells;
    for (TriCoord offset : shape.offsets)
        cells.push_back({base.x + offset.x, base.y + offset.y});
    if (cells.empty())
        return cells;
    std::sort(cells.begin(), cells.end(), Less);
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    TriCoord lowest = cells.front();
    // A move along the lattice keeps every direction: dx + dy stays even.
    int targetX = IsUp(lowest) ? 0 : 1;
    int dx = targetX - lowest.x;
    int dy = -lowest.y;
    for (TriCoord& cell : cells) {
        cell.x += dx;
        cell.y += dy;
    }
    return cells;
}

// Takes the largest distance from the three lattice lines through the centre, in row heights, and
// rounds up. A ring 1 centroid gives at most 0.577 / 0.866 = 0.67, hence 1. The small subtraction
// keeps border points in the inner ring; the centre itself gives 0.
int RingOf(engine::Vector3 local, engine::Vector3 centre) {
    float px = local.x - centre.x;
    float pz = local.z - centre.z;
    float across = std::max({std::fabs(pz), std::fabs(px * 0.8660254f + pz * 0.5f),
                             std::fabs(px * 0.8660254f - pz * 0.5f)});
    return static_cast<int>(std::ceil(across / kRowHeight - 1e-4f));
}

Hexagon MakeHexagon(int radius) {
    Hexagon hex;
    hex.radius = std::max(1, radius);
    int r = hex.radius;
    // The centre corner sits on row line r at x = k / 2, where k + r is odd for a corner.
    int k = ((3 * r - 1) % 2 != 0) ? 2 * r - 1 : 2 * r;
    hex.centre = {static_cast<float>(k) * kHalf, 0.0f, static_cast<float>(r) * kRowHeight};
    // A row reaches at most 2r - 1 positions to either side of k. Radius 1 gives k = 2, width 4
    // and an unused column 0; radius 2 gives k = 3, width 7 and x from 0 to 6.
    hex.width = k + 2 * r;
    hex.height = 2 * r;
    for (int y = 0; y < hex.height; ++y) {
        for (int x = 0; x < hex.width; ++x) {
            TriCoord coord{x, y};
            int ring = RingOf(CellCentre(coord), hex.centre);
            if (ring >= 1 && ring <= r)
                hex.cells.push_back({coord, DirectionAt(coord), ring});
        }
    }
    return hex;
}

}  // namespace tessel::TriGrid
