/*
 * Builds the meshes of the islands in code: tiles, area surfaces, ground, water, clouds and price
 * tags. Shapes are put together from a few helpers that add bands, strips and slanted sides of
 * hexagons centred on the origin. Each piece passes a reference point behind it, from which the
 * mesh builder tells which way the face must look. Heights are chosen so that stacked surfaces do
 * not coincide, so change one only with its neighbours in mind.
 */
#include "content/IslandMeshes.h"

#include <cmath>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshBuilder.h"
#include "game/grid/TriGrid.h"

namespace content::IslandMeshes {

namespace {

using engine::MeshBuilder;
using engine::Vector3;

// The layers over the meadow at 0 are area ground at 0.03, outline at 0.04 and tile top at 0.07.
constexpr float kTileTop = 0.07f;
constexpr float kTileInset = 0.84f;
constexpr float kAreaRaise = 0.03f;

// Corner 0 lies on +x and the others follow every 60 degrees towards +z. The remainder makes
// corner 6 the same point as corner 0, so side 5 closes the ring exactly.
Vector3 HexCorner(float radius, int i, float y) {
    float angle = static_cast<float>(i % 6) * 3.14159265f / 3.0f;
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A flat band between two hexagons along some sides, facing up (inner 0 gives a whole hexagon).
void AddBand(MeshBuilder& b, float inner, float outer, float y, Sides sides = {}) {
    // A point under the band; facing away from it means facing up, whatever the order of the
    // corners.
    Vector3 below{0.0f, y - 1.0f, 0.0f};
    for (int s = 0; s < sides.count; ++s) {
        int i = sides.first + s;
        Vector3 o0 = HexCorner(outer, i, y), o1 = HexCorner(outer, i + 1, y);
        // With no inner hexagon the inner edge would shrink to a point, so a triangle from the
        // centre replaces the quad.
        if (inner <= 0.0f) {
            b.AddTriangleOutward({0.0f, y, 0.0f}, o0, o1, below);
            continue;
        }
        Vector3 i0 = HexCorner(inner, i, y), i1 = HexCorner(inner, i + 1, y);
        b.AddQuadOutward(i0, o0, o1, i1, below);
    }
}

// A flat strip `width` wide along the segment a-b, facing up.
void AddStrip(MeshBuilder& b, Vector3 a, Vector3 c, float width, float y) {
    Vector3 along = c - a;
    float length = std::sqrt(along.x * along.x + along.z * along.z);
    // Coinciding ends have no direction and would divide by zero.
    if (length <= 0.0f)
        return;
    // The segment's direction turned by 90 degrees and cut to half the width: along +x with width
    // 0.12 it is 0.06 in z, added on one side and taken off on the other.
    Vector3 across{-along.z / length * width * 0.5f, 0.0f, along.x / length * width * 0.5f};
    a.y = y;
    c.y = y;
    b.AddQuadOutward(a - across, c - across, c + across, a + across, {a.x, y - 1.0f, a.z});
}

// The slanted sides of a hexagonal frustum, facing outwards.
void AddSides(MeshBuilder& b, float topRadius, float topY, float bottomRadius, float bottomY,
              Sides sides = {}) {
    Vector3 inside{0.0f, (topY + bottomY) * 0.5f, 0.0f};
    for (int s = 0; s < sides.count; ++s) {
        int i = sides.first + s;
        b.AddQuadOutward(HexCorner(topRadius, i, topY), HexCorner(topRadius, i + 1, topY),
                         HexCorner(bottomRadius, i + 1, bottomY),
                         HexCorner(bottomRadius, i, bottomY), inside);
    }
}

// The apex is two thirds of the height from the origin and the base one third, so the centroid is
// at the origin. Scaling shrinks the triangle evenly, and half a turn keeps it in its cell.
std::array<Vector3, 3> UpTriangle(float scale, float y) {
    const float h = tessel::TriGrid::kRowHeight;
    const float half = tessel::TriGrid::kSide * 0.5f;
    return {{{0.0f, y, h * 2.0f / 3.0f * scale},
             {-half * scale, y, -h / 3.0f * scale},
             {half * scale, y, -h / 3.0f * scale}}};
}

}  // namespace

// Three outlines make the tile: a top at scale 0.84 * 0.92 = 0.77, a rim 0.02 lower at 0.84, and a
// foot straight below it. The greys darken from top to wall and leave the hue to the material.
// There is no underside.
std::unique_ptr<engine::Mesh> CellTile() {
    MeshBuilder b;
    auto top = UpTriangle(kTileInset * 0.92f, kTileTop);
    auto rim = UpTriangle(kTileInset, kTileTop - 0.02f);
    auto foot = UpTriangle(kTileInset, 0.0f);
    Vector3 inside{0.0f, kTileTop * 0.5f, 0.0f};
    b.SetColor(engine::Color::white());
    b.AddTriangleOutward(top[0], top[1], top[2], {0.0f, -1.0f, 0.0f});
    b.SetColor(engine::Color(0.90f, 0.90f, 0.90f));
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        b.AddQuadOutward(top[i], top[j], rim[j], rim[i], {0.0f, -1.0f, 0.0f});
    }
    b.SetColor(engine::Color(0.78f, 0.78f, 0.78f));
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        b.AddQuadOutward(rim[i], rim[j], foot[j], foot[i], inside);
    }
    return b.Build("CellTile");
}

// Full size, unlike the drawn tile at 0.84, so neighbouring cells meet and a pointer between two
// tiles still hits one of them.
std::unique_ptr<engine::Mesh> CellCollider() {
    MeshBuilder b;
    auto t = UpTriangle(1.0f, kTileTop);
    b.AddTriangleOutward(t[0], t[1], t[2], {0.0f, -1.0f, 0.0f});
    return b.Build("CellCollider");
}

std::unique_ptr<engine::Mesh> AreaGround(float inner, float outer, Sides sides) {
    MeshBuilder b;
    b.SetColor(Palette::kLawn);
    AddBand(b, inner, outer, kAreaRaise, sides);
    b.SetColor(Palette::kLawnSide);
    // The outer edge slopes down to -0.02, slightly under the meadow at 0, so that no gap shows
    // below the raised lawn.
    AddSides(b, outer, kAreaRaise, outer + 0.02f, -0.02f, sides);
    return b.Build("AreaGround");
}

// Serves as a collider shape, so it needs no colour, only the band's outline at the given height.
std::unique_ptr<engine::Mesh> AreaTapSurface(float inner, float outer, float height, Sides sides) {
    MeshBuilder b;
    AddBand(b, inner, outer, height, sides);
    return b.Build("AreaTapSurface");
}

std::unique_ptr<engine::Mesh> AreaOutline(float inner, float outer, Sides sides) {
    MeshBuilder b;
    b.SetColor(Palette::kOutline);
    const float y = kAreaRaise + 0.01f;
    // Lines are 0.12 wide along the corner radius, 0.09 inside the edge and 0.03 outside. A whole
    // band gets just this outer line; a half band is closed by the inner line and two ends.
    AddBand(b, outer - 0.09f, outer + 0.03f, y, sides);
    if (sides.count < 6 && inner > 0.0f) {
        AddBand(b, inner - 0.03f, inner + 0.09f, y, sides);
        // The two ends, across the band from the inner corner to the outer one.
        for (int corner : {sides.first, sides.first + sides.count}) {
            AddStrip(b, HexCorner(inner, corner, y), HexCorner(outer, corner, y), 0.12f, y);
        }
    }
    return b.Build("AreaOutline");
}

std::unique_ptr<engine::Mesh> IslandGround(float radius) {
    MeshBuilder b;
    // The meadow is the lattice itself, each triangle in one of a few greens, so the ground
    // reads as low-poly grass rather than one flat colour.
    const engine::Color greens[] = {Palette::kMeadow, Palette::kMeadow,
                                    engine::Color(0.42f, 0.68f, 0.32f),
                                    engine::Color(0.38f, 0.64f, 0.30f)};
    // Only whole rings can be made of cells: a radius of 5.25 gives 5 rings, and the band below
    // fills the last 0.25.
    auto hex = tessel::TriGrid::MakeHexagon(static_cast<int>(std::floor(radius)));
    for (const tessel::TriGrid::HexCell& cell : hex.cells) {
        auto corners = tessel::TriGrid::CellCorners(cell.coord);
        // Mixes the coordinates into a fixed pseudo-random number, so a cell has the same green on
        // every run. Unsigned arithmetic wraps, which makes negative coordinates and overflow well
        // defined. Two of the four entries are the plain meadow colour, so it is the most
        // frequent.
        unsigned hash = static_cast<unsigned>(cell.coord.x) * 374761393u +
                        static_cast<unsigned>(cell.coord.y) * 668265263u;
        hash = (hash ^ (hash >> 13)) * 1274126177u;
        b.SetColor(greens[(hash ^ (hash >> 16)) % 4]);
        b.AddTriangleOutward(corners[0] - hex.centre, corners[1] - hex.centre,
                             corners[2] - hex.centre, {0.0f, -1.0f, 0.0f});
    }
    // The rim beyond the last whole ring.
    b.SetColor(Palette::kMeadow);
    AddBand(b, std::floor(radius), radius, 0.0f);
    // From here outwards each piece starts at the radius and height where the previous one ended;
    // move one edge and its neighbour must follow. The last slope runs back inwards, from + 1.3 to
    // + 0.8, under the water.
    b.SetColor(Palette::kMeadowEdge);
    AddSides(b, radius, 0.0f, radius + 0.15f, -0.12f);
    b.SetColor(Palette::kSand);
    AddBand(b, radius + 0.15f, radius + 0.55f, -0.12f);
    AddSides(b, radius + 0.55f, -0.12f, radius + 1.1f, -0.42f);
    b.SetColor(Palette::kCliff);
    AddSides(b, radius + 1.1f, -0.42f, radius + 1.3f, -0.9f);
    b.SetColor(Palette::kCliffDeep);
    AddSides(b, radius + 1.3f, -0.9f, radius + 0.8f, -2.0f);
    return b.Build("IslandGround");
}

std::unique_ptr<engine::Mesh> Shallows(float radius) {
    MeshBuilder b;
    b.SetColor(Palette::kShallows);
    // Just under the sand's lower edge at -0.42 and 0.05 above the sea, so the cliff passes
    // through the surface and the two waters do not flicker.
    AddBand(b, 0.0f, radius, -0.5f);
    return b.Build("Shallows");
}

std::unique_ptr<engine::Mesh> Sea(float size) {
    MeshBuilder b;
    b.SetColor(Palette::kSea);
    float h = size * 0.5f;
    b.AddQuadOutward({-h, -0.55f, -h}, {h, -0.55f, -h}, {h, -0.55f, h}, {-h, -0.55f, h},
                     {0.0f, -2.0f, 0.0f});
    return b.Build("Sea");
}

std::unique_ptr<engine::Mesh> CloudCover(float radius) {
    MeshBuilder b;
    // Small flattened puffs in clusters of three along two rings, so the island shows through
    // between them; every puff sits on a slightly darker one for a soft underside.
    struct Ring {
        float distance, size, height;
        int count;
        float turn;
    };
    const Ring rings[] = {{0.5f, 1.1f, 1.0f, 6, 0.5f}, {0.92f, 1.3f, 0.7f, 12, 0.0f}};
    const Vector3 cluster[] = {{0.0f, 0.0f, 0.0f}, {0.9f, -0.15f, 0.3f}, {-0.8f, -0.2f, 0.4f}};
    const float clusterSize[] = {1.0f, 0.75f, 0.65f};
    for (const Ring& ring : rings) {
        for (int i = 0; i < ring.count; ++i) {
            // The turn shifts a ring by a part of its spacing: six clusters with 0.5 start at 30
            // degrees, twelve with 0 start at 0.
            float angle =
                (static_cast<float>(i) + ring.turn) * 6.2831853f / static_cast<float>(ring.count);
            float d = ring.distance * radius;
            Vector3 centre{d * std::cos(angle), ring.height, d * std::sin(angle)};
            for (int k = 0; k < 3; ++k) {
                float size = ring.size * clusterSize[k];
                b.SetTransform(engine::Matrix4x4::TRS(centre + cluster[k] * ring.size,
                                                      engine::Quaternion::identity(),
                                                      {size, size * 0.6f, size}));
                b.SetColor(Palette::kCloudShade);
                // The darker sphere reaches from -1.22 to 0.62 and the light one from -1 to 1, so
                // the shade shows only below.
                b.AddSphere({0.0f, -0.3f, 0.0f}, 0.92f, 2);
                b.SetColor(Palette::kCloud);
                b.AddSphere({0.0f, 0.0f, 0.0f}, 1.0f, 2);
            }
        }
    }
    b.SetTransform(engine::Matrix4x4::identity());
    return b.Build("CloudCover");
}

std::unique_ptr<engine::Mesh> Mist(float radius) {
    MeshBuilder b;
    b.SetColor(Palette::kCloud);
    // Above the tiles and the tap surface at 0.3, and below the centres of the main puffs.
    AddBand(b, 0.0f, radius, 0.45f);
    return b.Build("Mist");
}

std::unique_ptr<engine::Mesh> TagBoard(float width, float height) {
    MeshBuilder b;
    b.SetColor(Palette::kTagRim);
    // The rim box spans z 0 to 0.06 and the board -0.03 to 0.03. The board stands out towards the
    // viewer, and the rim shows 0.06 wide on each side.
    b.AddBox({0.0f, 0.0f, 0.03f}, {width + 0.12f, height + 0.12f, 0.06f});
    b.SetColor(Palette::kTag);
    b.AddBox({0.0f, 0.0f, 0.0f}, {width, height, 0.06f});
    return b.Build("TagBoard");
}

}  // namespace content::IslandMeshes
