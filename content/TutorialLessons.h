#pragma once

#include <array>
#include <vector>

#include "game/core/GameEnums.h"

namespace content {

// The first-run lessons on the first island's first area (the ring of eighteen cells around the
// mill): each placement lesson's piece and the cell its anchor triangle goes on. Together the
// three pieces leave five cells on the right for the piece bought in the lessons, which fits
// there after one turn.
struct PlacementLesson {
    tessel::FieldShape shape;
    int anchorX;
    int anchorY;
};

inline constexpr std::array<PlacementLesson, 3> kPlacementLessons = {{
    {tessel::FieldShape::I0, 16, 6},   // along the near edge, in front of the mill
    {tessel::FieldShape::I0, 15, 9},   // along the far edge
    {tessel::FieldShape::IR2, 13, 7},  // up the left side
}};

// Where the piece bought in the lessons fits once it has been turned: the five cells on the
// right that the three lesson pieces leave free.
inline constexpr PlacementLesson kBoughtPiecePlace = {tessel::FieldShape::IR2, 18, 8};

// The shapes the shop hands out during the lessons: one per slot, then the piece of the discard
// lesson (left out when the discard button is switched off) and the piece of the buy lesson.
inline std::vector<tessel::FieldShape> TutorialShopShapes() {
    return {kPlacementLessons[0].shape, kPlacementLessons[1].shape, kPlacementLessons[2].shape,
            tessel::FieldShape::L0, tessel::FieldShape::IR1};
}

}  // namespace content
