#include "content/DecorationLayout.h"

#include <algorithm>
#include <cmath>

#include "content/IslandTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace content {

namespace {

// Where a spot is measured from the island's centre.
enum class Place {
    Shore,  // on the sand ring, at a bearing
    Water,  // on a hexagon of the given corner radius out in the water, at a bearing
    Offset  // at a plain offset (x, z), for the bay between this island and the next
};

// Bearings are degrees from +z (the far side, away from the camera) towards +x.
struct Spot {
    const char* decoration;
    Place place;
    float a;  // bearing, or x offset
    float b;  // corner radius (Water), or z offset (Offset); unused on the shore
    float height;
    float yaw;
    float scale;
};

// The sand ring between the meadow's rim and the cliff, and the levels of sand and water.
constexpr float kSandRing = static_cast<float>(IslandTable::kRings) + 0.6f;
constexpr float kSandLevel = -0.12f;
constexpr float kWaterLevel = -0.5f;
constexpr float kBay = IslandTable::kSpacing * 0.5f;

constexpr Spot kAroundIsland[] = {
    // The far shore and the two corners that face the neighbours.
    {"RoundTree", Place::Shore, 4.0f, 0.0f, 0.0f, 0.0f, 1.5f},
    {"PineTree", Place::Shore, 20.0f, 0.0f, 0.0f, 0.0f, 1.4f},
    {"PineTree", Place::Shore, -17.0f, 0.0f, 0.0f, 40.0f, 1.6f},
    {"PalmTree", Place::Shore, 41.0f, 0.0f, 0.0f, 200.0f, 1.5f},
    {"PalmTree", Place::Shore, -44.0f, 0.0f, 0.0f, 20.0f, 1.4f},
    {"RoundTree", Place::Shore, -30.0f, 0.0f, 0.0f, 90.0f, 1.2f},
    {"PalmTree", Place::Shore, 90.0f, 0.0f, 0.0f, 250.0f, 1.3f},
    {"PineTree", Place::Shore, -90.0f, 0.0f, 0.0f, 0.0f, 1.3f},
    // The water behind the island.
    {"Sailboat", Place::Water, 22.0f, 13.5f, 0.0f, 100.0f, 1.3f},
    {"FishingBoat", Place::Water, -30.0f, 12.6f, 0.0f, 0.0f, 1.2f},
    {"Buoy", Place::Water, 30.0f, 12.2f, 0.0f, 0.0f, 1.1f},
    {"Buoy", Place::Water, -10.0f, 12.4f, 0.0f, 0.0f, 1.1f},
    {"Rock", Place::Water, 52.0f, 10.6f, 0.0f, 30.0f, 1.3f},
    {"Rock", Place::Water, -58.0f, 10.4f, 0.0f, 200.0f, 1.0f},
    {"GullFlight", Place::Water, 35.0f, 12.5f, 2.6f, 0.0f, 1.2f},
    {"GullFlight", Place::Water, -50.0f, 13.0f, 3.2f, 0.0f, 1.1f},
    // The bay on the right, between this island and the next.
    {"Sailboat", Place::Offset, kBay, 8.0f, 0.0f, 200.0f, 1.1f},
    {"Rock", Place::Offset, kBay - 0.4f, 11.0f, 0.0f, 60.0f, 0.9f},
    // Low over the sea beyond.
    {"Cloud", Place::Offset, -3.5f, 13.5f, 2.0f, 0.0f, 2.2f},
    {"Cloud", Place::Offset, 7.0f, 15.5f, 2.6f, 0.0f, 2.6f},
};

// The point at `bearing` on the hexagon of corner radius `radius` (corners along +-x, as the
// islands lie), relative to its centre.
engine::Vector3 OnHexagon(float radius, float bearingDegrees) {
    float bearing = bearingDegrees * 3.14159265f / 180.0f;
    // Edge middles lie at bearings 0, 60, 120, ...; the boundary is nearest there.
    float fromMiddle = std::remainder(bearingDegrees, 60.0f) * 3.14159265f / 180.0f;
    float distance = radius * std::cos(3.14159265f / 6.0f) / std::cos(fromMiddle);
    return engine::Vector3(std::sin(bearing), 0.0f, std::cos(bearing)) * distance;
}

engine::Vector3 SpotPosition(const Spot& spot, engine::Vector3 centre) {
    switch (spot.place) {
        case Place::Shore:
            return centre + OnHexagon(kSandRing, spot.a) + engine::Vector3(0, kSandLevel, 0);
        case Place::Water:
            return centre + OnHexagon(spot.b, spot.a) +
                   engine::Vector3(0, kWaterLevel + spot.height, 0);
        case Place::Offset:
            return centre + engine::Vector3(spot.a, kWaterLevel + spot.height, spot.b);
    }
    return centre;
}

}  // namespace

void PlaceDecorations(const std::vector<engine::Vector3>& islandCentres) {
    engine::GameObject* parent = engine::GameObject::Create("Decorations");
    for (engine::Vector3 centre : islandCentres) {
        for (const Spot& spot : kAroundIsland) {
            engine::GameObject* go = engine::Instantiate(spot.decoration, parent->transform());
            go->transform()->SetPosition(SpotPosition(spot, centre));
            go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, spot.yaw, 0.0f));
            go->transform()->SetLocalScale(engine::Vector3::one() * spot.scale);
        }
    }
}

}  // namespace content
