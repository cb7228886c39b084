/*
 * Pins two properties of the plain record types that saved games are made of: the values they have
 * right after construction, and the meaning of CompareTo. The defaults matter beyond construction,
 * because a key missing from a saved game leaves its field at such a value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/persistence/GameData.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using tessel::FieldData;
using tessel::GridData;

TEST(Records, DefaultsAtConstruction) {
    FieldData field;
    // A field starts at (-1, -1), whereas a grid cell below starts at (0, 0), so a default piece
    // does not compare equal in place to a default cell.
    EXPECT_EQ(field.locatedCellCoords, Vector2(-1, -1));
    EXPECT_EQ(field.position, Vector3(0, 0, 0));
    EXPECT_EQ(field.shape, tessel::FieldShape::Dot);
    EXPECT_EQ(field.plantType, tessel::PoolType::Wheat);

    tessel::Island island;
    EXPECT_EQ(island.islandType, tessel::IslandType::Island1);
    EXPECT_FALSE(island.isPurchased);
    EXPECT_TRUE(island.locatedFields.empty());
    EXPECT_TRUE(island.activatedAreas.empty());
    EXPECT_TRUE(island.filledGrids.empty());
    EXPECT_TRUE(island.purchasedButton.empty());
    EXPECT_TRUE(island.fieldSlots.empty());
    EXPECT_EQ(island.upgradeData.lengthLevel, 0);
    EXPECT_EQ(island.upgradeData.speedLevel, 0);

    GridData grid;
    EXPECT_EQ(grid.coords, Vector2(0, 0));
    EXPECT_FALSE(grid.isEmpty);

    tessel::FieldSlotData slot;
    EXPECT_EQ(slot.slotIndex, 0);
    EXPECT_EQ(slot.holdingShape, tessel::FieldShape::Dot);
    EXPECT_EQ(slot.holdingPlant, tessel::PoolType::Wheat);
    EXPECT_EQ(tessel::FieldBuyButtonData{}.type, tessel::PoolType::Wheat);
    EXPECT_TRUE(tessel::GameData{}.islands.empty());
}

// Two coordinates and the result expected from CompareTo: 1 for a match and -1 for anything else.
// There is no 0 and no "less than", so the result cannot be used to sort.
struct CompareCase {
    Vector2 a;
    Vector2 b;
    int expected;
};

TEST(Records, CompareToMatchesExactlyEqualCoordinatesOnly) {
    // The next float above 7: any difference counts, however small.
    const float justAbove7 = std::nextafter(7.0f, 8.0f);
    // The pair (4, 7) and (7, 4) rules out a comparison that ignores which axis a number belongs
    // to. 0 and -0 match because floats compare them as equal. 4.00001f differs from 4 by about
    // twenty steps of float precision, so no tolerance may be applied.
    const CompareCase cases[] = {
        {{4, 7}, {4, 7}, 1},     {{4, 7}, {4, justAbove7}, -1}, {{4, 7}, {7, 4}, -1},
        {{-1, -1}, {-1, -1}, 1}, {{0.0f, 0}, {-0.0f, 0}, 1},    {{4, 7}, {4.00001f, 7}, -1},
    };
    for (const auto& c : cases) {
        GridData a;
        a.coords = c.a;
        GridData b;
        b.coords = c.b;
        b.isEmpty = true;  // takes no part
        EXPECT_EQ(a.CompareTo(b), c.expected) << c.a.x << "," << c.a.y << " vs " << c.b.y;
        // Swapping the sides gives the same answer, also for -1, where an ordering would change
        // its sign.
        EXPECT_EQ(b.CompareTo(a), c.expected);

        // The same rule for pieces, which are matched by the cell they are located at; their world
        // position differs here and must not count.
        FieldData f;
        f.locatedCellCoords = c.a;
        FieldData g;
        g.locatedCellCoords = c.b;
        g.shape = tessel::FieldShape::Hexa;  // takes no part
        g.plantType = tessel::PoolType::Corn;
        g.position = Vector3(1, 2, 3);
        EXPECT_EQ(f.CompareTo(g), c.expected);
    }
}

}  // namespace
