// Models drawn in fewer faces where the camera cannot see the difference: rays cast the way
// the camera looks meet the reduced model where they meet the whole one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "content/DigToolModels.h"
#include "content/FacingFaces.h"
#include "content/FieldMeshBuilder.h"
#include "content/IslandContent.h"
#include "content/ShapeTable.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace {

using engine::Vector3;

constexpr float kMiss = std::numeric_limits<float>::infinity();

// How far along the ray from `origin` along `dir` the nearest face of `mesh` is (either side),
// and that face's normal.
float NearestHit(const engine::Mesh& mesh, Vector3 origin, Vector3 dir, Vector3* normal = nullptr) {
    float nearest = kMiss;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        Vector3 a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t])];
        Vector3 b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 1])];
        Vector3 c = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 2])];
        Vector3 e1 = b - a, e2 = c - a;
        Vector3 p = Vector3::Cross(dir, e2);
        float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-12f)
            continue;
        Vector3 s = origin - a;
        float u = Vector3::Dot(s, p) / det;
        if (u < 0.0f || u > 1.0f)
            continue;
        Vector3 q = Vector3::Cross(s, e1);
        float v = Vector3::Dot(dir, q) / det;
        if (v < 0.0f || u + v > 1.0f)
            continue;
        float along = Vector3::Dot(e2, q) / det;
        if (along > 0.0f && along < nearest) {
            nearest = along;
            if (normal != nullptr)
                *normal = Vector3::Cross(e1, e2).normalized();
        }
    }
    return nearest;
}

bool SameHit(float a, float b) {
    return (a == kMiss && b == kMiss) || std::fabs(a - b) < 1e-4f;
}

// Points on a grid over the model's bounds, `n` a side, at every height step.
std::vector<Vector3> Targets(const engine::Mesh& mesh, int n) {
    const engine::Bounds& box = mesh.bounds();
    std::vector<Vector3> points;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < 3; ++k) {
                // Off the grid's round numbers so that rays do not run along edges.
                float fx = (static_cast<float>(i) + 0.37f) / static_cast<float>(n);
                float fz = (static_cast<float>(j) + 0.61f) / static_cast<float>(n);
                float fy = (static_cast<float>(k) + 0.5f) / 3.0f;
                points.push_back(box.center - box.extents +
                                 Vector3{box.extents.x * 2.0f * fx, box.extents.y * 2.0f * fy,
                                         box.extents.z * 2.0f * fz});
            }
    return points;
}

TEST(HiddenFacesTest, ThePlainTileShowsTheFarmCameraWhatTheFullOneDoesSaveTheFurrows) {
    // Pieces in the middle and at the corners of what the island camera shows.
    const Vector3 places[] = {{0.0f, 0.0f, 0.0f},  {-5.5f, 0.0f, -5.0f}, {5.5f, 0.0f, -5.0f},
                              {-5.5f, 0.0f, 5.0f}, {5.5f, 0.0f, 5.0f},   {0.0f, 0.0f, -6.0f}};
    for (const content::ShapeEntry& shape : content::ShapeTable()) {
        auto full = content::BuildFieldMesh(shape);
        auto plain = content::BuildFieldMesh(shape, true);
        SCOPED_TRACE(full->name());
        int seen = 0;
        for (Vector3 place : places) {
            Vector3 eye = content::IslandContent::kCameraPosition - place;
            for (Vector3 target : Targets(*full, 14)) {
                Vector3 dir = (target - eye).normalized();
                Vector3 normal;
                float whole = NearestHit(*full, eye, dir, &normal);
                if (whole == kMiss)
                    continue;
                ++seen;
                // A ray that meets a furrow may meet it on its other slope.
                if ((eye + dir * whole).y > content::kFieldTopHeight + 1e-4f)
                    continue;
                // At the corners of the view a wall turned away shows edge-on, as a sliver of
                // under a tenth of its width (less than a pixel).
                bool edgeOn = std::fabs(Vector3::Dot(normal, dir)) < 0.1f;
                if (edgeOn && std::fabs(normal.y) < 0.01f && normal.z > 0.0f)
                    continue;
                EXPECT_TRUE(SameHit(whole, NearestHit(*plain, eye, dir)))
                    << "seen from the camera at piece place " << place.x << "," << place.z;
            }
        }
        EXPECT_GT(seen, 100);
    }
}

TEST(HiddenFacesTest, FromTheFrontThePlatesWithoutTheirBacksLookTheSame) {
    // The shop's camera looks at the plates from the front (-z), square on or from aside.
    const Vector3 eyes[] = {
        {0.0f, 0.0f, -10.0f}, {3.0f, 4.0f, -6.0f}, {-4.0f, -2.0f, -3.0f}, {0.5f, 1.5f, -0.6f}};
    for (auto build : {content::DigToolModels::ButtonPlate, content::DigToolModels::AdBadge}) {
        auto whole = build();
        auto front = content::WithoutBacks(*whole, {0.0f, 0.0f, -1.0f});
        SCOPED_TRACE(whole->name());
        EXPECT_EQ(front->name(), whole->name());
        EXPECT_LT(front->triangleCount() * 5, whole->triangleCount() * 4);
        int seen = 0;
        for (Vector3 eye : eyes) {
            for (Vector3 target : Targets(*whole, 24)) {
                Vector3 dir = (target - eye).normalized();
                float hit = NearestHit(*whole, eye, dir);
                seen += hit != kMiss ? 1 : 0;
                EXPECT_TRUE(SameHit(hit, NearestHit(*front, eye, dir)))
                    << "from " << eye.x << "," << eye.y << "," << eye.z;
            }
        }
        EXPECT_GT(seen, 1000);
    }
}

TEST(HiddenFacesTest, FromAboveAStackWithoutItsUndersidesLooksTheSame) {
    // A small tower of drums and a box, like the mill's, seen from far and near cameras above.
    engine::MeshBuilder b;
    b.AddCylinder({0.0f, 0.0f, 0.0f}, 0.8f, 0.1f, 8);
    b.AddFrustum({0.0f, 0.1f, 0.0f}, 0.7f, 0.6f, 0.3f, 8);
    b.AddFrustum({0.0f, 0.4f, 0.0f}, 0.5f, 0.0f, 0.4f, 6);
    b.AddBox({0.0f, 0.5f, -0.6f}, {0.3f, 0.3f, 0.1f});
    auto whole = b.Build("Stack");
    auto top = content::WithoutUndersides(*whole);
    EXPECT_LT(top->triangleCount(), whole->triangleCount() - 20);
    const Vector3 eyes[] = {
        {0.0f, 18.0f, -13.0f}, {8.0f, 18.0f, -20.0f}, {-3.0f, 18.0f, 25.0f}, {0.0f, 2.0f, -1.5f}};
    for (Vector3 eye : eyes) {
        for (Vector3 target : Targets(*whole, 16)) {
            Vector3 dir = (target - eye).normalized();
            EXPECT_TRUE(SameHit(NearestHit(*whole, eye, dir), NearestHit(*top, eye, dir)))
                << "from " << eye.x << "," << eye.y << "," << eye.z;
        }
    }
}

}  // namespace
