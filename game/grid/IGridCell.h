#pragma once

namespace tessel {

class GridCell;

// What the pointer and the plants ask of the cell under them.
class IGridCell {
public:
    virtual ~IGridCell() = default;
    // The cell a piece dragged over this one would be dropped on, or nullptr.
    virtual GridCell* OnMouseOverGridCell() = 0;
    virtual float GetIncomeMultiplier() = 0;
};

}  // namespace tessel
