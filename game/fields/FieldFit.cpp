/*
 * Answers whether a shape still has room on a grid. FitsSomewhere goes through the turns of the
 * shape and tries each suitable empty cell as anchor, and FitsAt checks the whole footprint from
 * there.
 */
#include "game/fields/FieldFit.h"

#include <cmath>

#include "game/framework/PrefabManager.h"
#include "game/grid/GridCell.h"
#include "game/grid/PlayGridController.h"

namespace tessel::FieldFit {

bool FitsAt(const PlayGridController& grid, int x, int y,
            const std::vector<FootprintTri>& footprint) {
    for (const FootprintTri& tri : footprint) {
        // Offsets count from the anchor: with the anchor at (3, 4), a triangle at (1, 0) needs
        // cell (4, 4).
        GridCell* cell = grid.CellAt(x + tri.dx, y + tri.dy);
        if (cell == nullptr || !cell->CheckSuitablity(tri.direction))
            return false;
    }
    return true;
}

bool FitsSomewhere(const PlayGridController& grid, FieldShape shape,
                   const Velmora::PrefabManager& prefabs) {
    // Each turn of the family once: turning comes back to where it started.
    FieldShape turn = shape;
    // The limit ends the loop even if the turns never lead back to the starting shape.
    for (int guard = 0; guard < 8; ++guard) {
        const std::vector<FootprintTri>* footprint = prefabs.GetFootprint(turn);
        if (footprint != nullptr && !footprint->empty()) {
            TriDirection anchor = footprint->front().direction;
            for (const GridCell* cell : grid.cells) {
                // The footprint's first triangle is the anchor, so cells facing another way are
                // skipped early.
                if (!cell->IsActive() || !cell->IsEmpty() || cell->direction != anchor)
                    continue;
                if (FitsAt(grid, static_cast<int>(std::lround(cell->coords.x)),
                           static_cast<int>(std::lround(cell->coords.y)), *footprint))
                    return true;
            }
        }
        turn = Velmora::PrefabManager::RotatedShape(turn);
        if (turn == shape || turn == FieldShape::None)
            break;
    }
    return false;
}

}  // namespace tessel::FieldFit
