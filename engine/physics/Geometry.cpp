/*
 * Builds world-space boxes, spheres and meshes and tests them against rays and against each other.
 * The Make functions fill a WorldShape with its bounds and the data its kind needs, and Raycast
 * and Overlap then choose a routine by kind. Pairs made of boxes and triangles are tested for a
 * separating axis, spheres by the closest point to their centre, and meshes triangle by triangle
 * behind a bounds check. A mesh must be built with its inverse before a ray is cast at it, because
 * RayMesh works in the mesh's local space.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::geometry {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Needs at least one point, since p[0] seeds both limits.
Bounds BoundsOfPoints(const Vector3* p, int n) {
    Vector3 lo = p[0], hi = p[0];
    for (int i = 1; i < n; ++i) {
        lo = Vector3::Min(lo, p[i]);
        hi = Vector3::Max(hi, p[i]);
    }
    return Bounds::FromMinMax(lo, hi);
}

void BoxCorners(const WorldShape& s, Vector3 out[8]) {
    // The bits of i pick the side on each axis: i = 5 (binary 101) gives center + axes[0] -
    // axes[1] + axes[2].
    for (int i = 0; i < 8; ++i) {
        out[i] = s.center + s.axes[0] * ((i & 1) ? 1.0f : -1.0f) +
                 s.axes[1] * ((i & 2) ? 1.0f : -1.0f) + s.axes[2] * ((i & 4) ? 1.0f : -1.0f);
    }
}

void LocalBoundsCorners(const Bounds& b, const Matrix4x4& m, Vector3 out[8]) {
    Vector3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 8; ++i) {
        Vector3 p{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        out[i] = m.MultiplyPoint3x4(p);
    }
}

// A box with a flat side keeps a tiny thickness so that its inverse exists.
void MendFlatAxes(Vector3 axes[3]) {
    for (int i = 0; i < 3; ++i) {
        if (axes[i].sqrMagnitude() > 1e-14f)
            continue;
        // The new direction is perpendicular to the other two axes. A box of size (2, 0, 2)
        // without rotation has axes[2] x axes[0] = (0, 1, 0), so its flat axis becomes (0, 1e-6,
        // 0). When the cross product yields no direction, the matching world axis stands in.
        Vector3 n = Vector3::Cross(axes[(i + 1) % 3], axes[(i + 2) % 3]).normalized();
        if (n.sqrMagnitude() < 0.5f)
            n = i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward());
        axes[i] = n * 1e-6f;
    }
}

// ---------------------------------------------------------------- separating axes

struct Interval {
    float lo, hi;
};

Interval Project(const Vector3* p, int n, Vector3 axis) {
    float lo = Vector3::Dot(p[0], axis), hi = lo;
    for (int i = 1; i < n; ++i) {
        float d = Vector3::Dot(p[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

bool Separated(Vector3 axis, const Vector3* a, int na, const Vector3* b, int nb) {
    // Parallel edges have a zero cross product, which is no axis at all. It proves nothing, so the
    // search goes on with the next one.
    if (axis.sqrMagnitude() < 1e-12f)
        return false;
    axis = axis.normalized();
    Interval ia = Project(a, na, axis), ib = Project(b, nb, axis);
    // The comparisons are strict, so shapes whose intervals merely touch are not separated.
    return ia.hi < ib.lo || ib.hi < ia.lo;
}

// Two convex point sets, each with its face normals and edge directions.
bool ConvexOverlap(const Vector3* a, int na, const Vector3* normalsA, int nna,
                   const Vector3* edgesA, int nea, const Vector3* b, int nb,
                   const Vector3* normalsB, int nnb, const Vector3* edgesB, int neb) {
    // One separating axis is enough to prove the sets apart, so each loop leaves at the first it
    // finds. Two boxes need at most 3 + 3 face normals and 9 edge pairs.
    for (int i = 0; i < nna; ++i) {
        if (Separated(normalsA[i], a, na, b, nb))
            return false;
    }
    for (int i = 0; i < nnb; ++i) {
        if (Separated(normalsB[i], a, na, b, nb))
            return false;
    }
    for (int i = 0; i < nea; ++i) {
        for (int j = 0; j < neb; ++j) {
            if (Separated(Vector3::Cross(edgesA[i], edgesB[j]), a, na, b, nb))
                return false;
        }
    }
    // For convex sets, no gap along any face normal or edge cross product means that they meet.
    // Sets that are not convex would get false overlaps here.
    return true;
}

struct Triangle {
    Vector3 p[3];
    Vector3 normal;
    Vector3 edges[3];
    Vector3 inPlane[3];  // edge normals in the triangle's plane, for flat contacts
};

// The edges run round the triangle head to tail. The normals keep whatever length the cross
// products give them, as Separated normalises each axis itself.
Triangle MakeTriangle(Vector3 a, Vector3 b, Vector3 c) {
    Triangle t;
    t.p[0] = a;
    t.p[1] = b;
    t.p[2] = c;
    t.edges[0] = b - a;
    t.edges[1] = c - b;
    t.edges[2] = a - c;
    t.normal = Vector3::Cross(t.edges[0], c - a);
    for (int i = 0; i < 3; ++i)
        t.inPlane[i] = Vector3::Cross(t.normal, t.edges[i]);
    return t;
}

struct BoxPoints {
    Vector3 corners[8];
    Vector3 normals[3];
    Vector3 edges[3];
};

BoxPoints MakeBoxPoints(const WorldShape& s) {
    BoxPoints b;
    BoxCorners(s, b.corners);
    for (int i = 0; i < 3; ++i) {
        b.edges[i] = s.axes[i];
        // Taken from the two axes that span the face, not from axes[i], because in a sheared box
        // the axis is not perpendicular to its face.
        b.normals[i] = Vector3::Cross(s.axes[(i + 1) % 3], s.axes[(i + 2) % 3]);
    }
    return b;
}

bool BoxTriangle(const BoxPoints& box, const Triangle& t) {
    Vector3 normals[4] = {t.normal, t.inPlane[0], t.inPlane[1], t.inPlane[2]};
    return ConvexOverlap(box.corners, 8, box.normals, 3, box.edges, 3, t.p, 3, normals, 4, t.edges,
                         3);
}

bool TriangleTriangle(const Triangle& a, const Triangle& b) {
    // When both triangles lie in one plane, the normals and the edge cross products all point
    // along the same line. Only the in-plane edge normals can then show that the two lie side by
    // side.
    Vector3 na[4] = {a.normal, a.inPlane[0], a.inPlane[1], a.inPlane[2]};
    Vector3 nb[4] = {b.normal, b.inPlane[0], b.inPlane[1], b.inPlane[2]};
    return ConvexOverlap(a.p, 3, na, 4, a.edges, 3, b.p, 3, nb, 4, b.edges, 3);
}

// ---------------------------------------------------------------- closest points

Vector3 ClosestOnBox(const WorldShape& box, Vector3 p) {
    Vector3 d = p - box.center;
    Vector3 q = box.center;
    // Each clamped projection moves q along one axis. With half lengths of 1 about the origin, (3,
    // 0.5, 0) gives (1, 0.5, 0). When the axes are orthogonal, a point inside comes back
    // unchanged, at distance 0.
    for (int i = 0; i < 3; ++i) {
        float len = box.halfLengths[i];
        q += box.unitAxes[i] * Mathf::Clamp(Vector3::Dot(d, box.unitAxes[i]), -len, len);
    }
    return q;
}

// Real-time collision detection's region test on a triangle.
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    // The dot products place p relative to each corner along ab and ac. The corners and edges are
    // ruled out one after another, and what remains is the interior.
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    // vc is the unscaled weight of corner c; at zero or below, p lies beyond edge ab. With a = (0,
    // 0, 0), b = (4, 0, 0), c = (0, 4, 0) and p = (1, -2, 0), d1 = 4 and d3 = -12, so the result
    // lies 4/16 of the way along ab, at (1, 0, 0).
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Every edge and corner has been ruled out, so dividing by the sum turns the three weights
    // into fractions that add up to 1.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// ---------------------------------------------------------------- pairs

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
    float r = a.radius + b.radius;
    return (a.center - b.center).sqrMagnitude() <= r * r;
}

bool BoxSphere(const WorldShape& box, const WorldShape& sphere) {
    return (ClosestOnBox(box, sphere.center) - sphere.center).sqrMagnitude() <=
           sphere.radius * sphere.radius;
}

bool BoxBox(const WorldShape& a, const WorldShape& b) {
    BoxPoints pa = MakeBoxPoints(a), pb = MakeBoxPoints(b);
    return ConvexOverlap(pa.corners, 8, pa.normals, 3, pa.edges, 3, pb.corners, 8, pb.normals, 3,
                         pb.edges, 3);
}

Triangle WorldTriangle(const WorldShape& mesh, int t) {
    const auto& v = mesh.mesh->vertices;
    const auto& idx = mesh.mesh->triangles;
    // Indices are used unchecked, so each must name an existing vertex.
    // MeshCollider::SetSharedMesh checks this before it keeps a mesh.
    return MakeTriangle(mesh.toWorld.MultiplyPoint3x4(v[idx[t * 3]]),
                        mesh.toWorld.MultiplyPoint3x4(v[idx[t * 3 + 1]]),
                        mesh.toWorld.MultiplyPoint3x4(v[idx[t * 3 + 2]]));
}

int TriangleCount(const WorldShape& mesh) {
    return mesh.mesh ? static_cast<int>(mesh.mesh->triangles.size() / 3) : 0;
}

template <class Test>
bool AnyTriangle(const WorldShape& mesh, const Bounds& other, Test&& test) {
    int n = TriangleCount(mesh);
    for (int t = 0; t < n; ++t) {
        Triangle tri = WorldTriangle(mesh, t);
        // The cheap box check spares distant triangles the exact test. Each call places the
        // triangles in the world anew, so the cost grows with the size of the mesh.
        if (!BoundsOfPoints(tri.p, 3).Intersects(other))
            continue;
        if (test(tri))
            return true;
    }
    return false;
}

// The mesh counts as a surface, not as a solid: a sphere or box inside a closed mesh overlaps it
// only if it reaches a triangle.
bool MeshOverlap(const WorldShape& mesh, const WorldShape& other) {
    switch (other.kind) {
        case ShapeKind::Sphere:
            return AnyTriangle(mesh, other.bounds, [&](const Triangle& t) {
                Vector3 q = ClosestOnTriangle(other.center, t.p[0], t.p[1], t.p[2]);
                return (q - other.center).sqrMagnitude() <= other.radius * other.radius;
            });
        case ShapeKind::Box: {
            // Built once, outside the loop, so that all triangles share the same corners and
            // normals.
            BoxPoints box = MakeBoxPoints(other);
            return AnyTriangle(mesh, other.bounds,
                               [&](const Triangle& t) { return BoxTriangle(box, t); });
        }
        case ShapeKind::Mesh:
            return AnyTriangle(mesh, other.bounds, [&](const Triangle& a) {
                // The box of this one triangle culls the other mesh's triangles, so the exact test
                // runs only for pairs whose boxes meet. The number of box checks can still reach
                // the product of both triangle counts.
                Bounds ab = BoundsOfPoints(a.p, 3);
                return AnyTriangle(other, ab,
                                   [&](const Triangle& b) { return TriangleTriangle(a, b); });
            });
        case ShapeKind::None:
            return false;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- shapes

WorldShape MakeBox(const Matrix4x4& m, Vector3 center, Vector3 size) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = m.MultiplyPoint3x4(center);
    // Sending half of each side through the matrix puts rotation, scale and shear into the axes. A
    // side of 2 under a scale of 3 gives a half axis of length 3.
    s.axes[0] = m.MultiplyVector({size.x * 0.5f, 0, 0});
    s.axes[1] = m.MultiplyVector({0, size.y * 0.5f, 0});
    s.axes[2] = m.MultiplyVector({0, 0, size.z * 0.5f});
    MendFlatAxes(s.axes);
    // Must come after MendFlatAxes, or a flat side would divide by a zero length.
    for (int i = 0; i < 3; ++i) {
        s.halfLengths[i] = s.axes[i].magnitude();
        s.unitAxes[i] = s.axes[i] / s.halfLengths[i];
    }
    Vector3 e;
    // The farthest reach along a world axis is the sum of the absolute components. Axes (1, 1, 0),
    // (-1, 1, 0) and (0, 0, 1) give extents (2, 2, 1).
    for (const Vector3& a : s.axes)
        e += Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    s.bounds.center = s.center;
    s.bounds.extents = e;
    return s;
}

WorldShape MakeSphere(const Matrix4x4& m, float maxAbsScale, Vector3 center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = m.MultiplyPoint3x4(center);
    // The shape stays a sphere under uneven scale by taking the largest factor: radius 0.5 with
    // scale (1, -3, 2) becomes 1.5.
    s.radius = std::fabs(radius) * maxAbsScale;
    s.bounds.center = s.center;
    s.bounds.extents = Vector3::one() * s.radius;
    return s;
}

WorldShape MakeMesh(const Matrix4x4& m, const MeshData* mesh, const Bounds& localBounds,
                    bool withInverse) {
    WorldShape s;
    s.kind = ShapeKind::Mesh;
    // Only the pointer is kept, so the owner of the mesh data must keep it alive for as long as
    // the shape is used.
    s.mesh = mesh;
    s.meshLocalBounds = localBounds;
    s.toWorld = m;
    Vector3 corners[8];
    // Moving eight corners instead of all vertices is cheap. The resulting box encloses the mesh
    // but can be larger than the tightest one.
    LocalBoundsCorners(localBounds, m, corners);
    s.bounds = BoundsOfPoints(corners, 8);
    s.center = s.bounds.center;
    Vector3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)};
    Vector3 c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
    Vector3 c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    // The determinant is negative when the placement mirrors the mesh, as scale (-1, 1, 1) does.
    // RayMesh needs this to tell front from back.
    s.mirrored = Vector3::Dot(c0, Vector3::Cross(c1, c2)) < 0.0f;
    if (withInverse)
        s.toLocal = m.inverse();
    return s;
}

float Thickness(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Box: {
            float t = kInf;
            for (const Vector3& a : s.axes)
                t = std::min(t, 2.0f * a.magnitude());
            return t;
        }
        case ShapeKind::Sphere:
            return 2.0f * s.radius;
        case ShapeKind::Mesh: {
            // Measured on the world-space box, so a flat mesh lying along a world plane has
            // thickness 0.
            Vector3 size = s.bounds.size();
            return std::min({size.x, size.y, size.z});
        }
        case ShapeKind::None:
            break;
    }
    return 0.0f;
}

int ProbePoints(const WorldShape& s, Vector3 out[8]) {
    switch (s.kind) {
        case ShapeKind::Box:
            BoxCorners(s, out);
            return 8;
        case ShapeKind::Sphere:
            // The centre is enough, because turning a sphere about it leaves its volume where it
            // was.
            out[0] = s.center;
            return 1;
        case ShapeKind::Mesh:
            // The corners come from the local box so that they turn with the mesh. Corners of the
            // world box would not follow a rotation.
            LocalBoundsCorners(s.meshLocalBounds, s.toWorld, out);
            return 8;
        case ShapeKind::None:
            break;
    }
    return 0;
}

// ---------------------------------------------------------------- rays

namespace {

bool RayBox(const WorldShape& s, const Ray& ray, float maxDistance, ShapeRayHit& hit) {
    // Work in the box's own frame, where it is the cube [-1, 1]^3 and the ray keeps its
    // parameter.
    const Vector3* a = s.axes;
    // The cross products divided by the determinant are the rows of the inverse of the matrix
    // whose columns are the axes. This holds for sheared boxes too.
    Vector3 r0 = Vector3::Cross(a[1], a[2]), r1 = Vector3::Cross(a[2], a[0]),
            r2 = Vector3::Cross(a[0], a[1]);
    float det = Vector3::Dot(a[0], r0);
    if (std::fabs(det) < 1e-30f)
        return false;
    Vector3 rows[3] = {r0 / det, r1 / det, r2 / det};
    Vector3 rel = ray.origin - s.center;
    float o[3], d[3];
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        o[i] = Vector3::Dot(rows[i], rel);
        d[i] = Vector3::Dot(rows[i], ray.direction);
        if (std::fabs(o[i]) > 1.0f)
            inside = false;
    }
    if (inside)
        return false;
    float tmin = -kInf, tmax = kInf;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it either misses outright or is
        // not limited by them. This also avoids a division by zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > 1.0f)
                return false;
            continue;
        }
        // The ray is inside the box where its spans between all three pairs of faces overlap. With
        // o = 3 and d = -1, t1 = 4 and t2 = 2; after the swap it enters at 2 through the +1 face,
        // so the sign is 1.
        float t1 = (-1.0f - o[i]) / d[i], t2 = (1.0f - o[i]) / d[i];
        float entrySign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            entrySign = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = entrySign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax)
            return false;
    }
    // A negative tmin means that the box lies behind the origin.
    if (axis < 0 || tmin < 0.0f || tmin > maxDistance)
        return false;
    // The cross product can point either way depending on handedness, so it is first turned to the
    // side of its axis; sign then picks the face that was entered.
    Vector3 n = Vector3::Cross(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    if (Vector3::Dot(n, a[axis]) < 0.0f)
        n = -n;
    hit.distance = tmin;
    hit.point = ray.GetPoint(tmin);
    hit.normal = (n * sign).normalized();
    hit.triangleIndex = -1;
    return true;
}

bool RaySphere(const WorldShape& s, const Ray& ray, float maxDistance, ShapeRayHit& hit) {
    Vector3 m = ray.origin - s.center;
    float c = m.sqrMagnitude() - s.radius * s.radius;
    if (c <= 0.0f)
        return false;
    float b = Vector3::Dot(m, ray.direction);
    if (b > 0.0f)
        return false;
    // Solves t^2 + 2bt + c = 0, which assumes a direction of unit length. From 5 units away,
    // straight at a sphere of radius 1, c = 24, b = -5 and disc = 1, so t = 4, the nearer of the
    // two crossings.
    float disc = b * b - c;
    if (disc < 0.0f)
        return false;
    float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance)
        return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - s.center).normalized();
    hit.triangleIndex = -1;
    return true;
}

bool RayMesh(const WorldShape& s, const Ray& ray, float maxDistance, ShapeRayHit& hit) {
    if (s.mesh == nullptr)
        return false;
    // In local space the ray keeps its parameter, so t stays a world distance.
    Vector3 o = s.toLocal.MultiplyPoint3x4(ray.origin);
    Vector3 d = s.toLocal.MultiplyVector(ray.direction);
    const auto& v = s.mesh->vertices;
    const auto& idx = s.mesh->triangles;
    float side = s.mirrored ? -1.0f : 1.0f;
    // Shrinks with each hit, so later triangles count only if they are no farther away, and the
    // last one accepted is the closest.
    float best = maxDistance;
    int bestTri = -1;
    Vector3 bestNormal;
    int n = static_cast<int>(idx.size() / 3);
    for (int t = 0; t < n; ++t) {
        Vector3 a = v[idx[t * 3]], b = v[idx[t * 3 + 1]], c = v[idx[t * 3 + 2]];
        Vector3 e1 = b - a, e2 = c - a;
        Vector3 normal = Vector3::Cross(e1, e2);
        // A front face has its normal against the ray. Mirroring reverses the winding, so side
        // flips the test.
        if (side * Vector3::Dot(d, normal) >= 0.0f)
            continue;  // seen from behind
        Vector3 p = Vector3::Cross(d, e2);
        float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-20f)
            continue;
        float inv = 1.0f / det;
        Vector3 sv = o - a;
        // u and w are the weights of corners b and c at the crossing. The point lies in the
        // triangle when neither is negative and their sum does not exceed 1.
        float u = Vector3::Dot(sv, p) * inv;
        if (u < 0.0f || u > 1.0f)
            continue;
        Vector3 q = Vector3::Cross(sv, e1);
        float w = Vector3::Dot(d, q) * inv;
        if (w < 0.0f || u + w > 1.0f)
            continue;
        float dist = Vector3::Dot(e2, q) * inv;
        if (dist < 0.0f || dist > best)
            continue;
        best = dist;
        bestTri = t;
        bestNormal = normal;
    }
    if (bestTri < 0)
        return false;
    // Normals go to the world through the inverse transpose.
    const Matrix4x4& li = s.toLocal;
    // The indices of li are swapped to transpose it. Under scale (2, 1, 1) the normal (1, 1, 0)
    // becomes (0.5, 1, 0), which stays perpendicular to the stretched surface.
    Vector3 wn{
        li.at(0, 0) * bestNormal.x + li.at(1, 0) * bestNormal.y + li.at(2, 0) * bestNormal.z,
        li.at(0, 1) * bestNormal.x + li.at(1, 1) * bestNormal.y + li.at(2, 1) * bestNormal.z,
        li.at(0, 2) * bestNormal.x + li.at(1, 2) * bestNormal.y + li.at(2, 2) * bestNormal.z};
    wn = wn.normalized();
    // Apart from rounding, this happens for mirrored meshes, whose accepted triangles have a
    // normal along the ray. The flip makes the reported normal face the origin.
    if (Vector3::Dot(wn, ray.direction) > 0.0f)
        wn = -wn;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = wn;
    hit.triangleIndex = bestTri;
    return true;
}

}  // namespace

// hit is written only when the result is true, so a caller's earlier hit survives a miss.
bool Raycast(const WorldShape& shape, const Ray& ray, float maxDistance, ShapeRayHit& hit) {
    switch (shape.kind) {
        case ShapeKind::Box:
            return RayBox(shape, ray, maxDistance, hit);
        case ShapeKind::Sphere:
            return RaySphere(shape, ray, maxDistance, hit);
        case ShapeKind::Mesh:
            return RayMesh(shape, ray, maxDistance, hit);
        case ShapeKind::None:
            break;
    }
    return false;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::None || b.kind == ShapeKind::None)
        return false;
    // The boxes enclose the shapes, so a gap between them settles the matter before any costly
    // test.
    if (!a.bounds.Intersects(b.bounds))
        return false;
    // Meshes are handled first because MeshOverlap takes any other kind as its second argument,
    // which is why the next case swaps the pair.
    if (a.kind == ShapeKind::Mesh)
        return MeshOverlap(a, b);
    if (b.kind == ShapeKind::Mesh)
        return MeshOverlap(b, a);
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere)
        return SphereSphere(a, b);
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Sphere)
        return BoxSphere(a, b);
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Box)
        return BoxSphere(b, a);
    return BoxBox(a, b);
}

}  // namespace engine::geometry
