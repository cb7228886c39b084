// The islands' areas, checked from the island table and the shape table alone: every cell of the
// hexagon belongs to exactly one area, and every piece shape, in each of its turns, fits each
// area that can be opened after the first one on its own (the first holds the start cells under
// the mill and the ring around them, where the first-run lessons hand out pieces that fit it).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/IslandTable.h"
#include "content/ShapeTable.h"
#include "game/grid/TriGrid.h"

namespace {

using content::IslandTable::AreaOfCell;
using tessel::TriCoord;
namespace TriGrid = tessel::TriGrid;

struct Layout {
    // Cell -> area (1 to kAreaCount) for every cell of the hexagon.
    std::map<std::pair<int, int>, int> areaOf;
    std::set<std::pair<int, int>> startCells;
};

Layout BuildLayout() {
    Layout layout;
    TriGrid::Hexagon hex = TriGrid::MakeHexagon(content::IslandTable::kRings);
    for (const TriGrid::HexCell& cell : hex.cells) {
        float z = TriGrid::CellCentre(cell.coord).z - hex.centre.z;
        layout.areaOf[{cell.coord.x, cell.coord.y}] = AreaOfCell(cell.ring, z);
        if (cell.ring == 1)
            layout.startCells.insert({cell.coord.x, cell.coord.y});
    }
    return layout;
}

// Whether `entry` fits with its anchor on a free cell of `area`, every triangle over a free cell
// of that area with its own direction.
bool FitsAlone(const Layout& layout, int area, const content::ShapeEntry& entry) {
    for (const auto& [cell, cellArea] : layout.areaOf) {
        bool fits = true;
        for (const content::ShapeTriangle& tri : entry.triangles) {
            std::pair<int, int> at{cell.first + tri.dx, cell.second + tri.dy};
            auto found = layout.areaOf.find(at);
            if (found == layout.areaOf.end() || found->second != area ||
                layout.startCells.count(at) != 0 ||
                TriGrid::DirectionAt({at.first, at.second}) != tri.direction) {
                fits = false;
                break;
            }
        }
        if (fits)
            return true;
    }
    return false;
}

TEST(IslandLayoutTest, EveryCellOfTheHexagonBelongsToOneAreaAndTheLastAreaIsTheNearHalfOfTheRim) {
    Layout layout = BuildLayout();
    EXPECT_EQ(layout.areaOf.size(), 384u);
    std::map<int, int> sizes;
    for (const auto& [cell, area] : layout.areaOf) {
        ASSERT_GE(area, 1) << cell.first << "," << cell.second;
        ASSERT_LE(area, content::IslandTable::kAreaCount);
        ++sizes[area];
    }
    // The start cells and their ring; then each pair of rings in two halves.
    EXPECT_EQ(sizes,
              (std::map<int, int>{{1, 24}, {2, 36}, {3, 36}, {4, 60}, {5, 60}, {6, 84}, {7, 84}}));
    for (const auto& cell : layout.startCells)
        EXPECT_EQ(layout.areaOf.at(cell), 1);
    // The area that never opens lies towards the camera, below the open land on screen.
    const auto& last = content::IslandTable::AreaBands().back();
    EXPECT_EQ(last.half, content::IslandTable::Half::Near);
    EXPECT_EQ(last.outerRing, content::IslandTable::kRings);
}

TEST(IslandLayoutTest, EveryShapeInEachOfItsTurnsFitsEachAreaAfterTheFirstOnItsOwn) {
    Layout layout = BuildLayout();
    for (int area = 2; area <= content::IslandTable::kAreaCount; ++area) {
        for (const content::ShapeEntry& entry : content::ShapeTable()) {
            EXPECT_TRUE(FitsAlone(layout, area, entry))
                << tessel::EnumName(entry.shape) << " does not fit Area" << area;
        }
    }
}

TEST(IslandLayoutTest, AOneRowRingWouldRefuseMostShapes) {
    // The check above is not trivially true: the ring around the start cells, one row wide,
    // takes only the short bars and single triangles, never a hexagon.
    Layout layout = BuildLayout();
    const content::ShapeEntry* hexa = content::FindShape(tessel::FieldShape::Hexa);
    const content::ShapeEntry* dot = content::FindShape(tessel::FieldShape::Dot);
    ASSERT_NE(hexa, nullptr);
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(FitsAlone(layout, 1, *hexa));
    EXPECT_TRUE(FitsAlone(layout, 1, *dot));
}

}  // namespace
