#pragma once

#include <vector>

namespace tessel {

class GridCell;

// The cells of one step of the first-run lessons.
struct TutorialGridList {
    std::vector<GridCell*> stepGrids;
};

}  // namespace tessel
