/*
 * Checks the table of field shapes against geometry instead of against a second copy of the
 * numbers. Entries become TriShape values, TriGrid turns or mirrors them, and two outlines count
 * as equal when their canonical cell lists are equal. The hand-written kFamilies says which shapes
 * are turns of one another and in what order. The tests lean on each other: comparing only the
 * first members of two families is enough because another test proves that the remaining members
 * are turns of the first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/ShapeTable.h"
#include "game/framework/PrefabManager.h"
#include "game/grid/TriGrid.h"

using content::ShapeEntry;
using tessel::FieldShape;
using tessel::TriShape;
namespace TriGrid = tessel::TriGrid;

namespace {

// A shape without an entry is reported here and comes back as an empty TriShape, so the calling
// test goes on to its own checks instead of dereferencing null.
TriShape Of(FieldShape shape) {
    const ShapeEntry* entry = content::FindShape(shape);
    EXPECT_NE(entry, nullptr) << tessel::EnumName(shape);
    return entry != nullptr ? content::ToTriShape(*entry) : TriShape{};
}

std::vector<tessel::TriCoord> Cells(const TriShape& shape) {
    return TriGrid::CanonicalCells(shape);
}

// A shape's outline after `turns` sixths of a turn.
TriShape Turned(TriShape shape, int turns) {
    for (int i = 0; i < turns; ++i)
        shape = TriGrid::TurnSixth(shape);
    return shape;
}

bool SameOutline(const TriShape& a, const TriShape& b) {
    return Cells(a) == Cells(b);
}

// Whether some turn of `a` covers the same cells as `b`.
bool SomeTurnMatches(const TriShape& a, const TriShape& b) {
    // Zero turns is tried too, so equal outlines match at once; a sixth turn would complete the
    // circle and repeat the first try.
    for (int turns = 0; turns < 6; ++turns) {
        if (SameOutline(Turned(a, turns), b))
            return true;
    }
    return false;
}

struct Family {
    const char* name;
    std::vector<FieldShape> members;
};

// Members stand in turning order: a sixth of a turn takes each to the next and the last back to
// the first. The lists add up to 33 shapes, the size the table must have. Nothing compares this
// list with the table, so a new shape has to be entered here by hand to get its turns checked.
const std::vector<Family> kFamilies = {
    {"single triangle", {FieldShape::Dot, FieldShape::DotR}},
    {"hexagon", {FieldShape::Hexa}},
    {"I", {FieldShape::I0, FieldShape::I1, FieldShape::I2}},
    {"IR", {FieldShape::IR0, FieldShape::IR1, FieldShape::IR2}},
    {"L",
     {FieldShape::L0, FieldShape::L1, FieldShape::L2, FieldShape::L3, FieldShape::L4,
      FieldShape::L5}},
    {"LR",
     {FieldShape::LR0, FieldShape::LR1, FieldShape::LR2, FieldShape::LR3, FieldShape::LR4,
      FieldShape::LR5}},
    {"T",
     {FieldShape::T0, FieldShape::T1, FieldShape::T2, FieldShape::T3, FieldShape::T4,
      FieldShape::T5}},
    {"Z", {FieldShape::Z0, FieldShape::Z1, FieldShape::Z2}},
    {"ZR", {FieldShape::ZR0, FieldShape::ZR1, FieldShape::ZR2}},
};

TEST(ShapeTable, ListsEveryShapeOnceInValueOrderWithAnchorFirst) {
    const auto& table = content::ShapeTable();
    ASSERT_EQ(table.size(), 33u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ShapeEntry& entry = table[i];
        // With the size fixed at 33, index equal to value means that the values 0 to 32 each occur
        // exactly once.
        EXPECT_EQ(static_cast<int>(entry.shape), static_cast<int>(i));
        // Fatal, unlike the checks around it, because the next lines read triangles[0].
        ASSERT_FALSE(entry.triangles.empty());
        EXPECT_EQ(entry.triangles[0].dx, 0);
        EXPECT_EQ(entry.triangles[0].dy, 0);
        std::set<std::pair<int, int>> seen;
        for (const content::ShapeTriangle& t : entry.triangles) {
            EXPECT_TRUE(seen.insert({t.dx, t.dy}).second)
                << tessel::EnumName(entry.shape) << " repeats a cell";
            // A triangle's direction is not free: it follows from the anchor's direction and the
            // offset, so a stored direction that disagrees is an error in the entry.
            EXPECT_EQ(t.direction,
                      TriGrid::DirectionOfOffset(entry.triangles[0].direction, {t.dx, t.dy}))
                << tessel::EnumName(entry.shape) << " triangle " << t.dx << "," << t.dy;
        }
    }
    EXPECT_EQ(content::FindShape(FieldShape::None), nullptr);
}

TEST(ShapeTable, TrianglesOfAPieceHangTogetherByTheirEdges) {
    for (const ShapeEntry& entry : content::ShapeTable()) {
        std::vector<tessel::TriCoord> cells = Cells(content::ToTriShape(entry));
        std::vector<bool> reached(cells.size(), false);
        // A flood fill from the first cell: whatever it has not reached at the end is cut off from
        // the piece or touches it only at a corner.
        std::vector<std::size_t> todo{0};
        reached[0] = true;
        while (!todo.empty()) {
            tessel::TriCoord c = cells[todo.back()];
            todo.pop_back();
            // Two neighbours lie in the same row; the third lies across the horizontal edge, at y
            // - 1 for a triangle pointing up and at y + 1 for one pointing down.
            bool up = TriGrid::DirectionAt(c) == tessel::TriDirection::Up;
            tessel::TriCoord neighbours[] = {
                {c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, up ? c.y - 1 : c.y + 1}};
            for (std::size_t i = 0; i < cells.size(); ++i) {
                for (tessel::TriCoord n : neighbours) {
                    if (!reached[i] && cells[i] == n) {
                        // Marked before it is queued, so a cell enters the list once and the loop
                        // ends.
                        reached[i] = true;
                        todo.push_back(i);
                    }
                }
            }
        }
        for (bool r : reached)
            EXPECT_TRUE(r) << tessel::EnumName(entry.shape) << " falls apart";
    }
}

TEST(ShapeTable, EachFamilyMemberIsThePreviousTurnedOneSixthTheSameWay) {
    for (const Family& family : kFamilies) {
        for (std::size_t i = 0; i < family.members.size(); ++i) {
            FieldShape from = family.members[i];
            // The remainder closes the ring: the sixth L is followed by index 6 % 6 = 0, and the
            // hexagon, alone in its family, must turn into itself.
            FieldShape to = family.members[(i + 1) % family.members.size()];
            EXPECT_TRUE(SameOutline(TriGrid::TurnSixth(Of(from)), Of(to)))
                << family.name << ": " << tessel::EnumName(from) << " turned is not "
                << tessel::EnumName(to);
            // The chain of the catalogue's turning follows the same order.
            EXPECT_EQ(Velmora::PrefabManager::RotatedShape(from), to);
        }
        // Distinct members: the number of orientations is what the outline really has.
        for (std::size_t i = 0; i < family.members.size(); ++i) {
            // The ring check alone would accept I0, I1, I2 listed twice over, since each would
            // still turn into the next. Comparing every pair rules that out.
            for (std::size_t j = i + 1; j < family.members.size(); ++j) {
                EXPECT_FALSE(SameOutline(Of(family.members[i]), Of(family.members[j])))
                    << family.name << " repeats an orientation";
            }
        }
    }
}

TEST(ShapeTable, SingleTriangleAndHexagonAreWhatTheirNamesSay) {
    EXPECT_EQ(Of(FieldShape::Dot).offsets.size(), 1u);
    EXPECT_EQ(Of(FieldShape::Dot).anchor, tessel::TriDirection::Up);
    EXPECT_EQ(Of(FieldShape::DotR).offsets.size(), 1u);
    EXPECT_EQ(Of(FieldShape::DotR).anchor, tessel::TriDirection::Down);

    // Six triangles sharing one corner: every triangle's centre lies one centroid distance away
    // from the same lattice point.
    const ShapeEntry* hexa = content::FindShape(FieldShape::Hexa);
    // Fatal because the sum below is divided by six.
    ASSERT_EQ(hexa->triangles.size(), 6u);
    TriShape shape = content::ToTriShape(*hexa);
    std::vector<tessel::TriCoord> cells = Cells(shape);
    engine::Vector3 sum;
    for (tessel::TriCoord c : cells)
        sum = sum + TriGrid::CellCentre(c);
    // The centres of six triangles around a corner balance out, so their mean is the corner
    // itself. The distance expected below is 1/√3, from centre to corner in an equilateral
    // triangle of side 1.
    engine::Vector3 corner = sum / 6.0f;
    for (tessel::TriCoord c : cells)
        EXPECT_NEAR((TriGrid::CellCentre(c) - corner).magnitude(), 0.57735f, 1e-4f);
    EXPECT_TRUE(SameOutline(TriGrid::TurnSixth(shape), shape));
}

TEST(ShapeTable, MirrorFamiliesAreMirrorImagesOfTheirPartners) {
    struct Pair {
        FieldShape first;
        FieldShape mirror;
    };
    // One pair per family is enough, as the other members are turns of these.
    for (Pair pair : {Pair{FieldShape::I0, FieldShape::IR0}, Pair{FieldShape::L0, FieldShape::LR0},
                      Pair{FieldShape::Z0, FieldShape::ZR0}}) {
        EXPECT_TRUE(SameOutline(TriGrid::Mirror(Of(pair.first)), Of(pair.mirror)))
            << tessel::EnumName(pair.mirror);
        // ...and no turn makes one the other: the R family is a family of its own.
        EXPECT_FALSE(SomeTurnMatches(Of(pair.first), Of(pair.mirror)))
            << tessel::EnumName(pair.first) << " turns into its mirror image";
    }
    // T is its own mirror image, so it needs no partner.
    EXPECT_TRUE(SomeTurnMatches(Of(FieldShape::T0), TriGrid::Mirror(Of(FieldShape::T0))));
}

TEST(ShapeTable, FamiliesNeverShareAnOutline) {
    for (std::size_t a = 0; a < kFamilies.size(); ++a) {
        for (std::size_t b = a + 1; b < kFamilies.size(); ++b) {
            // Trying the six turns of one first member against the other covers all orientations
            // of both families.
            EXPECT_FALSE(SomeTurnMatches(Of(kFamilies[a].members[0]), Of(kFamilies[b].members[0])))
                << kFamilies[a].name << " and " << kFamilies[b].name;
        }
    }
}

}  // namespace
