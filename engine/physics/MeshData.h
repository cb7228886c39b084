#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

// Triangles in an object's local space for a mesh collider: three indices into `vertices` per
// triangle. The front of a triangle is the side from which its corners run clockwise (the
// left-handed convention); rays only hit triangles from the front.
struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

}  // namespace engine
