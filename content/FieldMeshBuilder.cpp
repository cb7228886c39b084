#include "content/FieldMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Vector3;
using tessel::TriCoord;
namespace TriGrid = tessel::TriGrid;

namespace {

constexpr float kGap = 0.035f;       // from the cell's edge to the tile's foot
constexpr float kBevel = 0.075f;     // width of the sloped rim
constexpr float kBevelDrop = 0.06f;  // height the rim falls
constexpr float kFurrowHeight = 0.025f;
constexpr float kPi = 3.14159265f;

const engine::Color kTopShade{1.0f, 1.0f, 1.0f};
const engine::Color kRimShade{0.86f, 0.86f, 0.86f};
const engine::Color kWallShade{0.64f, 0.64f, 0.64f};
const engine::Color kFurrowShade{0.80f, 0.80f, 0.80f};

// The piece's cells in lattice coordinates, with the anchor at its own lattice place.
struct PieceCells {
    std::vector<TriCoord> cells;
    Vector3 origin;  // centre of the anchor cell
    bool Has(TriCoord c) const { return std::find(cells.begin(), cells.end(), c) != cells.end(); }
};

PieceCells CellsOf(const ShapeEntry& shape) {
    PieceCells piece;
    TriCoord base =
        shape.triangles.empty() || shape.triangles.front().direction == tessel::TriDirection::Up
            ? TriCoord{0, 0}
            : TriCoord{1, 0};
    for (const ShapeTriangle& t : shape.triangles)
        piece.cells.push_back({base.x + t.dx, base.y + t.dy});
    piece.origin = TriGrid::CellCentre(base);
    return piece;
}

Vector3 Direction(float degrees) {
    float r = degrees * kPi / 180.0f;
    return {std::cos(r), 0.0f, std::sin(r)};
}

// The corner `corner` of `cell`, moved into the piece so that the outline lies `inset` inside
// the outline of the piece's cells. Around a lattice corner six triangles meet, one per sixth
// of a turn; the run of the piece's triangles around the corner that holds `cell` forms a wedge,
// and the corner moves along the wedge's bisector (not at all when the wedge is whole).
Vector3 InsetCorner(const PieceCells& piece, TriCoord cell, Vector3 corner, float inset) {
    constexpr float kCentroidDistance = TriGrid::kSide * 0.57735027f;
    auto sectorCell = [&](int sector) {
        return TriGrid::CellAt(corner + Direction(60.0f * static_cast<float>(sector) + 30.0f) *
                                            kCentroidDistance);
    };
    Vector3 toCell = TriGrid::CellCentre(cell) - corner;
    float angle = std::atan2(toCell.z, toCell.x) * 180.0f / kPi;
    int sector = static_cast<int>(std::floor((angle < 0 ? angle + 360.0f : angle) / 60.0f)) % 6;
    int low = sector;
    int high = sector;
    while (high - low < 5 && piece.Has(sectorCell(high + 1)))
        ++high;
    while (high - low < 5 && piece.Has(sectorCell(low - 1)))
        --low;
    if (high - low == 5 && piece.Has(sectorCell(high + 1)))
        return corner;
    float from = 60.0f * static_cast<float>(low);
    float to = 60.0f * static_cast<float>(high + 1);
    float half = (to - from) * 0.5f;
    float distance = inset / std::sin(half * kPi / 180.0f);
    return corner + Direction(from + half) * distance;
}

Vector3 At(Vector3 p, float height) {
    return {p.x, height, p.z};
}

// Low ridges across the top of one triangle, along the x axis, on rows of z shared by the whole
// piece so that they run on across the triangles. They stop short of the rim on outer edges.
// The plain look keeps of each ridge only the slope that faces the back, in the shade: seen from
// the farm's camera, high in front, the ridge is that dark line across the soil, and the sunny
// front slope is hardly brighter than the soil round it.
void AddFurrows(engine::MeshBuilder& b, const std::array<Vector3, 3>& top,
                const std::array<bool, 3>& outerEdge, float height, bool plain) {
    constexpr float kSpacing = 0.19f;
    constexpr float kHalfWidth = 0.03f;
    constexpr float kMargin = 0.05f;
    float minZ = std::min({top[0].z, top[1].z, top[2].z});
    float maxZ = std::max({top[0].z, top[1].z, top[2].z});
    for (float z = std::ceil((minZ + kHalfWidth) / kSpacing - 0.5f) * kSpacing + kSpacing * 0.5f;
         z < maxZ - kHalfWidth; z += kSpacing) {
        if (z - kHalfWidth < minZ)
            continue;
        // Where the ridge's middle line crosses the triangle's edges.
        float left = 1e9f;
        float right = -1e9f;
        bool leftOuter = false;
        bool rightOuter = false;
        for (int i = 0; i < 3; ++i) {
            Vector3 a = top[i];
            Vector3 c = top[(i + 1) % 3];
            if ((a.z - z) * (c.z - z) > 0.0f || std::fabs(c.z - a.z) < 1e-6f)
                continue;
            float x = a.x + (c.x - a.x) * (z - a.z) / (c.z - a.z);
            if (x < left) {
                left = x;
                leftOuter = outerEdge[i];
            }
            if (x > right) {
                right = x;
                rightOuter = outerEdge[i];
            }
        }
        if (leftOuter)
            left += kMargin;
        if (rightOuter)
            right -= kMargin;
        if (right - left < 0.06f)
            continue;
        Vector3 inside{(left + right) * 0.5f, height - 0.05f, z};
        Vector3 a{left, height, z - kHalfWidth};
        Vector3 c{right, height, z - kHalfWidth};
        Vector3 d{right, height, z + kHalfWidth};
        Vector3 e{left, height, z + kHalfWidth};
        Vector3 ridgeA{left + (leftOuter ? 0.02f : 0.0f), height + kFurrowHeight, z};
        Vector3 ridgeB{right - (rightOuter ? 0.02f : 0.0f), height + kFurrowHeight, z};
        if (!plain)
            b.AddQuadOutward(a, c, ridgeB, ridgeA, inside);
        b.AddQuadOutward(e, d, ridgeB, ridgeA, inside);
        if (plain)
            continue;
        if (leftOuter)
            b.AddTriangleOutward(a, e, ridgeA, inside);
        if (rightOuter)
            b.AddTriangleOutward(c, d, ridgeB, inside);
    }
}

}  // namespace

std::unique_ptr<engine::Mesh> BuildFieldMesh(const ShapeEntry& shape, bool plain) {
    PieceCells piece = CellsOf(shape);
    engine::MeshBuilder b;
    const float top = kFieldTopHeight;
    const float rim = kFieldTopHeight - kBevelDrop;
    for (TriCoord cell : piece.cells) {
        std::array<Vector3, 3> corners = TriGrid::CellCorners(cell);
        std::array<Vector3, 3> inner;
        std::array<Vector3, 3> outer;
        for (int i = 0; i < 3; ++i) {
            inner[i] = InsetCorner(piece, cell, corners[i], kGap + kBevel) - piece.origin;
            outer[i] = InsetCorner(piece, cell, corners[i], kGap) - piece.origin;
        }
        Vector3 centre = TriGrid::CellCentre(cell) - piece.origin;
        Vector3 below = At(centre, top * 0.5f);
        std::array<bool, 3> outerEdge{};
        b.SetColor(kTopShade);
        b.AddTriangleOutward(At(inner[0], top), At(inner[1], top), At(inner[2], top), below);
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3;
            // An edge shared with another triangle of the piece has no rim.
            Vector3 mid = (corners[i] + corners[j]) * 0.5f;
            Vector3 outward = mid - TriGrid::CellCentre(cell);
            TriCoord neighbour = TriGrid::CellAt(mid + outward * 0.5f);
            outerEdge[i] = !piece.Has(neighbour);
            if (!outerEdge[i])
                continue;
            b.SetColor(kRimShade);
            b.AddQuadOutward(At(inner[i], top), At(inner[j], top), At(outer[j], rim),
                             At(outer[i], rim), below);
            // The farm's camera looks from the front (-z) and from high above, so a wall that
            // faces the back is never seen there: the plain look leaves it out.
            if (plain && outward.z > 1e-4f)
                continue;
            b.SetColor(kWallShade);
            b.AddQuadOutward(At(outer[i], rim), At(outer[j], rim), At(outer[j], 0.0f),
                             At(outer[i], 0.0f), below);
        }
        b.SetColor(kFurrowShade);
        AddFurrows(b, {At(inner[0], top), At(inner[1], top), At(inner[2], top)}, outerEdge, top,
                   plain);
    }
    return b.Build("Field " + std::string(tessel::EnumName(shape.shape)) + (plain ? " Plain" : ""));
}

}  // namespace content
