#pragma once

#include <limits>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries against the current world's enabled colliders. Layer masks select colliders by their
// object's layer (bit 1 << layer). Rays hit trigger colliders as well as solid ones; a box or
// sphere that contains the ray's origin is not hit (a ray cast from inside an object's own volume
// finds what lies beyond it), and mesh triangles are hit from the front only.
struct Physics {
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest hit within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    // Every collider the ray hits (its closest hit on each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
    // Colliders that overlap a sphere, triggers included.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                int layerMask = AllLayers);
};

}  // namespace engine
