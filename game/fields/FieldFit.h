#pragma once

#include <vector>

#include "game/core/FieldPrefab.h"
#include "game/core/GameEnums.h"

namespace Velmora {
class PrefabManager;
}

namespace tessel {

class PlayGridController;

// Where a piece could go, worked out from its shape's cells in the catalogue: the same test each
// of its triangles makes over the cell below it (the cell's suitability for the triangle's
// direction), asked of the cells by grid coordinates instead of by rays.
namespace FieldFit {

// Whether a piece covering `footprint` fits with its anchor on cell (x, y) of `grid`.
bool FitsAt(const PlayGridController& grid, int x, int y,
            const std::vector<FootprintTri>& footprint);
// Whether a piece of `shape`, or of any shape it turns into, fits anywhere on `grid` now.
bool FitsSomewhere(const PlayGridController& grid, FieldShape shape,
                   const Velmora::PrefabManager& prefabs);

}  // namespace FieldFit
}  // namespace tessel
