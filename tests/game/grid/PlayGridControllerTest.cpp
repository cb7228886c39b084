/*
 * Builds a 5 x 4 grid of open cells and checks which neighbour the controller finds. The target is
 * origin plus direction, clamped to the grid; a target that lands back on the origin or on a
 * closed cell gives null. The hover call on a cell goes through the same controller and asks for
 * the cell above, so it needs the cell's controller pointer to be set first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/grid/GridCell.h"
#include "game/grid/PlayGridController.h"
#include "tests/support/TestWorld.h"

using namespace tessel;

namespace {

// A small grid of 5 x 4 positions, every cell open.
class PlayGridControllerTest : public testing_support::WorldTest {
protected:
    PlayGridControllerTest() {
        engine::GameObject* go = engine::GameObject::Create("Island");
        grid = go->AddComponent<PlayGridController>();
        grid->width = 5;
        grid->height = 4;
        // Cells go in row by row, so a cell's index is y * width + x. At relies on this order.
        for (int y = 0; y < grid->height; ++y) {
            for (int x = 0; x < grid->width; ++x) {
                auto* cell =
                    engine::GameObject::Create("Cell", go->transform())->AddComponent<GridCell>();
                cell->coords = {static_cast<float>(x), static_cast<float>(y)};
                cell->isActive = true;
                grid->cells.push_back(cell);
            }
        }
    }
    // The 5 is the grid's width and must change with it. At(1, 3) reads index 3 * 5 + 1 = 16.
    GridCell* At(int x, int y) { return grid->cells[static_cast<std::size_t>(y * 5 + x)]; }

    PlayGridController* grid = nullptr;
};

TEST_F(PlayGridControllerTest, TheNeighbourLookupIsClampedToTheGrid) {
    struct Case {
        engine::Vector2 origin, direction;
        std::optional<engine::Vector2> expected;
        const char* why;
    };
    // Each sum is clamped per axis to x 0..4 and y 0..3. {2, 2} + {5, 5} = {7, 7} ends at {4, 3},
    // while {4, 0} + {2, -1} = {6, -1} falls back to {4, 0}, the origin, and so finds nothing.
    const Case cases[] = {
        {{1, 1}, {0, 1}, engine::Vector2{1, 2}, "the row above"},
        {{3, 3}, {0, 1}, std::nullopt, "the top row is clamped back onto itself"},
        {{0, 2}, {-1, 1}, engine::Vector2{0, 3}, "x is pulled back to the border"},
        {{4, 0}, {2, -1}, std::nullopt, "both clamped back onto the origin"},
        {{4, 1}, {3, 0}, std::nullopt, "clamped onto the origin along the row"},
        {{2, 2}, {5, 5}, engine::Vector2{4, 3}, "far offsets end at the corner"},
    };
    for (const Case& c : cases) {
        GridCell* found = grid->GetAdjacentCell(c.origin, c.direction);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.why;
        } else {
            // Must stop the test on null, because the next line reads through the pointer.
            ASSERT_NE(found, nullptr) << c.why;
            EXPECT_EQ(found->coords, *c.expected) << c.why;
        }
    }
}

TEST_F(PlayGridControllerTest, AClosedCellIsNeverANeighbour) {
    At(0, 3)->isActive = false;
    // The same step as in the table above, where {0, 3} was found; closing that cell is the sole
    // difference.
    EXPECT_EQ(grid->GetAdjacentCell({0, 2}, {-1, 1}), nullptr);
    EXPECT_EQ(At(0, 2)->OnMouseOverGridCell(), nullptr) << "no controller bound yet";
    At(0, 2)->gridController = grid;
    At(1, 2)->gridController = grid;
    EXPECT_EQ(At(0, 2)->OnMouseOverGridCell(), nullptr) << "the cell above is closed";
    EXPECT_EQ(At(1, 2)->OnMouseOverGridCell(), At(1, 3));
}

}  // namespace
