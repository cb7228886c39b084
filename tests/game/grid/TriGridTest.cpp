/*
 * Checks the geometry of the triangular grid: the mapping between cells and world points, the
 * hexagon builder, and the turning and mirroring of shapes. Up and down triangles alternate along
 * a row and from one row to the next, and the tests use this to predict directions. Shapes are
 * compared through CanonicalCells, since a turned shape can cover the same figure while its anchor
 * sits elsewhere in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "game/grid/TriGrid.h"

namespace tessel {
namespace {

using TriGrid::CellAt;
using TriGrid::CellCentre;

TEST(TriGridTest, EveryCellCentreAndCornerAreaMapsBackToItsCell) {
    // The ranges start below zero so that rounding and the up/down alternation are tested for
    // negative coordinates too.
    for (int y = -3; y < 5; ++y) {
        for (int x = -4; x < 9; ++x) {
            TriCoord cell{x, y};
            EXPECT_EQ(CellAt(CellCentre(cell)), cell) << x << "," << y;
            // A point two thirds of the way from the centre towards each corner stays inside.
            for (engine::Vector3 corner : TriGrid::CellCorners(cell)) {
                // The corners themselves are shared with neighbouring cells and have no single
                // owner, so the test points stop well short of them.
                engine::Vector3 inside = CellCentre(cell) + (corner - CellCentre(cell)) * 0.66f;
                EXPECT_EQ(CellAt(inside), cell);
            }
        }
    }
}

TEST(TriGridTest, TheNextRowIsStraightAboveWithTheOtherDirection) {
    for (TriCoord cell : {TriCoord{0, 0}, TriCoord{3, 2}, TriCoord{7, 5}}) {
        TriCoord above{cell.x, cell.y + 1};
        EXPECT_FLOAT_EQ(CellCentre(above).x, CellCentre(cell).x);
        EXPECT_GT(CellCentre(above).z, CellCentre(cell).z);
        EXPECT_NE(TriGrid::DirectionAt(above), TriGrid::DirectionAt(cell));
    }
    // Up cells have their apex towards +z, down cells theirs towards -z.
    auto up = TriGrid::CellCorners({0, 0});
    // Corner 0 is the apex, so comparing it with corner 1 tells which way the triangle points.
    EXPECT_GT(up[0].z, up[1].z);
    auto down = TriGrid::CellCorners({1, 0});
    EXPECT_LT(down[0].z, down[1].z);
}

TEST(TriGridTest, HexagonHasItsRingsAndOneUnitOfHalfWidthPerRing) {
    for (int radius : {1, 2, 7, 8}) {
        TriGrid::Hexagon hex = TriGrid::MakeHexagon(radius);
        // Ring k holds 6 * (2k - 1) cells, which adds up to 6 * radius * radius. For radius 2 that
        // is 6 + 18 = 24.
        EXPECT_EQ(static_cast<int>(hex.cells.size()), 6 * radius * radius);
        std::set<std::pair<int, int>> seen;
        float halfWidth = 0;
        for (const auto& cell : hex.cells) {
            EXPECT_GE(cell.coord.x, 0);
            EXPECT_LT(cell.coord.x, hex.width);
            EXPECT_GE(cell.coord.y, 0);
            EXPECT_LT(cell.coord.y, hex.height);
            // The insert reports false for a coordinate already in the set, so a cell listed twice
            // fails here.
            EXPECT_TRUE(seen.insert({cell.coord.x, cell.coord.y}).second);
            EXPECT_EQ(cell.direction, TriGrid::DirectionAt(cell.coord));
            for (engine::Vector3 corner : TriGrid::CellCorners(cell.coord))
                halfWidth = std::max(halfWidth, std::fabs(corner.x - hex.centre.x));
        }
        // The widest corner is measured from the hexagon's own centre, because its cells are
        // shifted to start at 0 and are not centred on the origin.
        EXPECT_NEAR(halfWidth, radius * TriGrid::kSide, 1e-4f);
        for (int ring = 1; ring <= radius; ++ring) {
            auto count = std::count_if(hex.cells.begin(), hex.cells.end(),
                                       [ring](const auto& c) { return c.ring == ring; });
            EXPECT_EQ(count, 6 * (2 * ring - 1)) << "radius " << radius << " ring " << ring;
        }
    }
}

TEST(TriGridTest, SixSixthTurnsComeBackAndEachTurnKeepsTheCellCount) {
    // A straight bar of four lies on itself after half a turn.
    TriShape bar{TriDirection::Up, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
    TriShape shape = bar;
    for (int turn = 0; turn < 6; ++turn) {
        TriShape next = TriGrid::TurnSixth(shape);
        EXPECT_EQ(next.offsets.size(), bar.offsets.size());
        // The anchor stays first and at the origin through each turn, so the other offsets can be
        // read relative to it.
        EXPECT_EQ(next.offsets.front(), (TriCoord{0, 0}));
        // One sixth of a turn swaps up and down triangles.
        EXPECT_NE(next.anchor, shape.anchor);
        // turn counts from 0, so 2 is the third sixth (180 degrees) and 5 the sixth (360 degrees).
        bool halfOrWhole = turn == 2 || turn == 5;
        EXPECT_EQ(TriGrid::CanonicalCells(next) == TriGrid::CanonicalCells(bar), halfOrWhole)
            << turn;
        shape = next;
    }
}

TEST(TriGridTest, TheSixTrianglesAroundACornerTurnOntoThemselves) {
    // Down, up, down below the corner; up, down, up above it.
    TriShape hexa{TriDirection::Up, {{0, 0}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
    // A sixth of a turn only moves each triangle onto the next one round the corner, so the set of
    // cells must not change. Mirroring merely swaps them as well.
    EXPECT_EQ(TriGrid::CanonicalCells(TriGrid::TurnSixth(hexa)), TriGrid::CanonicalCells(hexa));
    TriShape mirrored = TriGrid::Mirror(hexa);
    EXPECT_EQ(TriGrid::CanonicalCells(mirrored), TriGrid::CanonicalCells(hexa));
}

}  // namespace
}  // namespace tessel
