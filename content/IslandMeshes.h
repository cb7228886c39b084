#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

namespace content {

// The low-poly geometry of the islands, built from the lattice's hexagon: every ring and ground
// piece is a hexagon (corners on the x axis) or a band between two of them, in island space
// (centre at the origin, ground at y = 0).
namespace IslandMeshes {

// The island's colours.
namespace Palette {
inline constexpr engine::Color kMeadow{0.40f, 0.66f, 0.31f};
inline constexpr engine::Color kMeadowEdge{0.33f, 0.57f, 0.27f};
inline constexpr engine::Color kLawn{0.58f, 0.82f, 0.36f};
inline constexpr engine::Color kLawnSide{0.47f, 0.70f, 0.30f};
inline constexpr engine::Color kSand{0.96f, 0.87f, 0.63f};
inline constexpr engine::Color kCliff{0.80f, 0.63f, 0.43f};
inline constexpr engine::Color kCliffDeep{0.62f, 0.47f, 0.33f};
inline constexpr engine::Color kSea{0.22f, 0.60f, 0.84f};
inline constexpr engine::Color kShallows{0.42f, 0.80f, 0.88f};
inline constexpr engine::Color kCloud{0.97f, 0.98f, 1.0f};
inline constexpr engine::Color kCloudShade{0.84f, 0.88f, 0.95f};
inline constexpr engine::Color kTag{1.0f, 0.99f, 0.95f};
inline constexpr engine::Color kTagRim{0.98f, 0.72f, 0.22f};
inline constexpr engine::Color kOutline{1.0f, 0.97f, 0.80f};
}  // namespace Palette

// An empty cell: a raised tile a little smaller than its triangle, pointing up (+z), centred on
// its centroid. Down cells turn it half a turn.
std::unique_ptr<engine::Mesh> CellTile();
// The cell's pointer target: its whole triangle, flat, at the tile's top.
std::unique_ptr<engine::Mesh> CellCollider();
// Which sides of the hexagon a band runs along: side i lies between the corners at i and i + 1
// sixths of a turn from +x towards +z, so sides 0 to 2 are the far half, 3 to 5 the near one.
struct Sides {
    int first = 0;
    int count = 6;
};

// An opened area's ground: a lawn band between hexagons `inner` and `outer` (inner 0: a full
// hexagon) along `sides`, raised a little, with its outer side showing.
std::unique_ptr<engine::Mesh> AreaGround(float inner, float outer, Sides sides = {});
// A flat band a tap on the area hits.
std::unique_ptr<engine::Mesh> AreaTapSurface(float inner, float outer, float height,
                                             Sides sides = {});
// The thin line round an area's band while it is for sale: its outer edge, and for a band
// along some of the sides its inner edge and its two ends as well.
std::unique_ptr<engine::Mesh> AreaOutline(float inner, float outer, Sides sides = {});
// The island itself: meadow top out to `radius`, a sandy beach and cliffs into the water.
std::unique_ptr<engine::Mesh> IslandGround(float radius);
// Light water around an island.
std::unique_ptr<engine::Mesh> Shallows(float radius);
// The open sea, a big flat plane.
std::unique_ptr<engine::Mesh> Sea(float size);
// A bank of clouds over a locked island.
std::unique_ptr<engine::Mesh> CloudCover(float radius);
// A pale veil over a locked island, for a see-through material.
std::unique_ptr<engine::Mesh> Mist(float radius);
// The board of a price tag, upright in the x-y plane facing -z.
std::unique_ptr<engine::Mesh> TagBoard(float width, float height);

}  // namespace IslandMeshes
}  // namespace content
