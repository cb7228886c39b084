#include "content/ShapeTable.h"

namespace content {

using tessel::FieldShape;

namespace {

constexpr tessel::TriDirection U = tessel::TriDirection::Up;
constexpr tessel::TriDirection D = tessel::TriDirection::Down;

// The pieces, by family. Bars are parallelograms of four triangles; L and T are a five-triangle
// trapezoid with one more triangle under an end (L) or under the middle (T); Z is two trapezoids
// of three, joined back to back. Each row of a family is the row before it turned a sixth of a
// turn counter-clockwise (seen from above) about its anchor; the R families start from the mirror
// image of their partner's first row.
const std::vector<ShapeEntry> kShapes = {
    {FieldShape::Dot, {{0, 0, U}}},
    {FieldShape::Hexa, {{0, 0, U}, {1, 0, D}, {2, 0, U}, {0, -1, D}, {1, -1, U}, {2, -1, D}}},
    {FieldShape::I0, {{0, 0, U}, {-2, 0, U}, {-1, 0, D}, {1, 0, D}}},
    {FieldShape::I1, {{0, 0, D}, {-1, -1, D}, {-1, 0, U}, {0, 1, U}}},
    {FieldShape::I2, {{0, 0, U}, {1, -1, U}, {0, -1, D}, {-1, 0, D}}},
    {FieldShape::IR0, {{0, 0, U}, {2, 0, U}, {1, 0, D}, {-1, 0, D}}},
    {FieldShape::IR1, {{0, 0, D}, {1, 1, D}, {0, 1, U}, {-1, 0, U}}},
    {FieldShape::IR2, {{0, 0, U}, {-1, 1, U}, {-1, 0, D}, {0, -1, D}}},
    {FieldShape::L0, {{0, 0, U}, {-2, 0, U}, {-1, 0, D}, {1, 0, D}, {2, 0, U}, {2, -1, D}}},
    {FieldShape::L1, {{0, 0, D}, {-1, -1, D}, {-1, 0, U}, {0, 1, U}, {1, 1, D}, {2, 1, U}}},
    {FieldShape::L2, {{0, 0, U}, {1, -1, U}, {0, -1, D}, {-1, 0, D}, {-1, 1, U}, {0, 1, D}}},
    {FieldShape::L3, {{0, 0, D}, {2, 0, D}, {1, 0, U}, {-1, 0, U}, {-2, 0, D}, {-2, 1, U}}},
    {FieldShape::L4, {{0, 0, U}, {1, 1, U}, {1, 0, D}, {0, -1, D}, {-1, -1, U}, {-2, -1, D}}},
    {FieldShape::L5, {{0, 0, D}, {-1, 1, D}, {0, 1, U}, {1, 0, U}, {1, -1, D}, {0, -1, U}}},
    {FieldShape::LR0, {{0, 0, U}, {2, 0, U}, {1, 0, D}, {-1, 0, D}, {-2, 0, U}, {-2, -1, D}}},
    {FieldShape::LR1, {{0, 0, D}, {1, 1, D}, {0, 1, U}, {-1, 0, U}, {-1, -1, D}, {0, -1, U}}},
    {FieldShape::LR2, {{0, 0, U}, {-1, 1, U}, {-1, 0, D}, {0, -1, D}, {1, -1, U}, {2, -1, D}}},
    {FieldShape::LR3, {{0, 0, D}, {-2, 0, D}, {-1, 0, U}, {1, 0, U}, {2, 0, D}, {2, 1, U}}},
    {FieldShape::LR4, {{0, 0, U}, {-1, -1, U}, {0, -1, D}, {1, 0, D}, {1, 1, U}, {0, 1, D}}},
    {FieldShape::LR5, {{0, 0, D}, {1, -1, D}, {1, 0, U}, {0, 1, U}, {-1, 1, D}, {-2, 1, U}}},
    {FieldShape::T0, {{0, 0, U}, {-2, 0, U}, {-1, 0, D}, {1, 0, D}, {2, 0, U}, {0, -1, D}}},
    {FieldShape::T1, {{0, 0, D}, {-1, -1, D}, {-1, 0, U}, {0, 1, U}, {1, 1, D}, {1, 0, U}}},
    {FieldShape::T2, {{0, 0, U}, {1, -1, U}, {0, -1, D}, {-1, 0, D}, {-1, 1, U}, {1, 0, D}}},
    {FieldShape::T3, {{0, 0, D}, {2, 0, D}, {1, 0, U}, {-1, 0, U}, {-2, 0, D}, {0, 1, U}}},
    {FieldShape::T4, {{0, 0, U}, {1, 1, U}, {1, 0, D}, {0, -1, D}, {-1, -1, U}, {-1, 0, D}}},
    {FieldShape::T5, {{0, 0, D}, {-1, 1, D}, {0, 1, U}, {1, 0, U}, {1, -1, D}, {-1, 0, U}}},
    {FieldShape::Z0, {{0, 0, U}, {1, 0, D}, {2, 0, U}, {0, -1, D}, {-1, -1, U}, {-2, -1, D}}},
    {FieldShape::Z1, {{0, 0, D}, {0, 1, U}, {1, 1, D}, {1, 0, U}, {1, -1, D}, {0, -1, U}}},
    {FieldShape::Z2, {{0, 0, U}, {-1, 0, D}, {-1, 1, U}, {1, 0, D}, {2, 0, U}, {2, -1, D}}},
    {FieldShape::ZR0, {{0, 0, U}, {-1, 0, D}, {-2, 0, U}, {0, -1, D}, {1, -1, U}, {2, -1, D}}},
    {FieldShape::ZR1, {{0, 0, D}, {-1, 0, U}, {-1, -1, D}, {1, 0, U}, {2, 0, D}, {2, 1, U}}},
    {FieldShape::ZR2, {{0, 0, U}, {0, -1, D}, {1, -1, U}, {1, 0, D}, {1, 1, U}, {0, 1, D}}},
    {FieldShape::DotR, {{0, 0, D}}},
};

}  // namespace

const std::vector<ShapeEntry>& ShapeTable() {
    return kShapes;
}

const ShapeEntry* FindShape(FieldShape shape) {
    for (const ShapeEntry& entry : kShapes) {
        if (entry.shape == shape)
            return &entry;
    }
    return nullptr;
}

tessel::TriShape ToTriShape(const ShapeEntry& entry) {
    tessel::TriShape shape;
    if (!entry.triangles.empty())
        shape.anchor = entry.triangles.front().direction;
    for (const ShapeTriangle& triangle : entry.triangles)
        shape.offsets.push_back({triangle.dx, triangle.dy});
    return shape;
}

}  // namespace content
