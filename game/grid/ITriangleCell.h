#pragma once

#include "game/core/GameEnums.h"

namespace tessel {

// What a piece's triangle asks of the cell below it.
class ITriangleCell {
public:
    virtual ~ITriangleCell() = default;
    // Whether a triangle of `direction` may stand on this cell now.
    virtual bool CheckSuitablity(TriDirection direction) = 0;
};

}  // namespace tessel
