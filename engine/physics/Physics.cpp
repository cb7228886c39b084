/*
 * Answers ray and sphere queries over the colliders registered with the PhysicsWorld. Rays go
 * through CastAll, which drops colliders by layer and by bounding box and hands the rest to a
 * callback for the exact test. Raycast keeps the closest hit, while RaycastAll gathers one per
 * collider and sorts them. Without a physics world, every query comes back empty.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool InMask(const Collider* c, int layerMask) {
    int layer = c->gameObject()->layer();
    // Bit n of the mask admits layer n, so mask 5 (binary 101) admits layers 0 and 2. The range
    // check comes first because a shift by 32 or more is undefined.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// Entry distance of a ray into a box, or a negative number when it misses.
float RayBoundsEntry(const Ray& ray, const Bounds& b, float maxDistance) {
    Vector3 lo = b.min(), hi = b.max();
    // Starting at 0 makes a ray that begins inside the box return 0, which callers can tell from
    // the negative result of a miss.
    float tmin = 0.0f, tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[i] || o > hi[i])
                return -1.0f;
            continue;
        }
        float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
        if (t1 > t2)
            std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax)
            return -1.0f;
    }
    return tmin;
}

template <class OnHit>
void CastAll(const Ray& ray, float maxDistance, int layerMask, OnHit&& onHit) {
    PhysicsWorld* physics = PhysicsWorld::Find();
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (physics == nullptr || ray.direction.sqrMagnitude() < 0.5f || !(maxDistance >= 0.0f))
        return;
    for (Collider* c : physics->colliders()) {
        if (!InMask(c, layerMask))
            continue;
        const WorldShape& shape = c->worldShape();
        float entry = RayBoundsEntry(ray, shape.bounds, maxDistance);
        if (entry < 0.0f)
            continue;
        onHit(c, entry);
    }
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    float best = maxDistance;
    CastAll(ray, maxDistance, layerMask, [&](Collider* c, float entry) {
        // Nothing in a box can be hit before the box is entered: with a hit at 5, a box entered at
        // 7 is skipped.
        if (entry > best)
            return;
        RaycastHit h;
        // The first hit may lie exactly at maxDistance, where a strict comparison alone would lose
        // it. After that, a tie keeps the earlier collider.
        if (c->Raycast(ray, h, best) && (!found || h.distance < best)) {
            hit = h;
            best = h.distance;
            found = true;
        }
    });
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    CastAll(ray, maxDistance, layerMask, [&](Collider* c, float) {
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance))
            hits.push_back(h);
    });
    // The stable sort leaves hits at equal distance in the order in which the colliders were
    // visited.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<Collider*> out;
    PhysicsWorld* physics = PhysicsWorld::Find();
    if (physics == nullptr)
        return out;
    // The identity matrix and a scale of 1 mean that center and radius are taken as world values.
    WorldShape probe = geometry::MakeSphere(Matrix4x4::identity(), 1.0f, center, radius);
    for (Collider* c : physics->colliders()) {
        if (InMask(c, layerMask) && geometry::Overlap(probe, c->worldShape()))
            out.push_back(c);
    }
    return out;
}

}  // namespace engine
