/*
 * Places colliders in a world, casts rays at them and compares the collider, distance, point and
 * normal that come back. The world is not stepped between a change and a cast, so queries have to
 * see moved, rescaled or disabled colliders at once. The first tests settle which collider wins
 * and how boxes and spheres follow their transforms. The later ones deal with triangle meshes:
 * winding, sharing of triangle data between colliders, dropping of unused copies and refusal of
 * broken indices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::ExpectNear;

namespace {

class RaycastTest : public testing_support::WorldTest {
protected:
    // The collider keeps its default size of one unit, so its near face is 0.5 in front of the
    // position given. The layer name must be defined before the call, since it is looked up here.
    BoxCollider* Box(const std::string& name, Vector3 position, const char* layer = "Default") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->SetLayer(LayerMask::NameToLayer(layer));
        return go->AddComponent<BoxCollider>();
    }
    // A miss gives an empty string, which lets the case table state hits and misses in one column.
    std::string HitName(const Ray& ray, float maxDistance, int mask) {
        RaycastHit hit;
        if (!Physics::Raycast(ray, hit, maxDistance, mask))
            return "";
        return hit.collider->gameObject()->name();
    }
};

TEST_F(RaycastTest, ClosestHitHonoursMasksDistanceAndDisabledColliders) {
    // Has to come before the boxes: Box looks up "Pickable" by name.
    LayerMask::Define(8, "Pickable");
    // The boxes stand in a line on +z, but "ignored", the closest, is made last, so creation order
    // cannot pass for distance order.
    BoxCollider* near = Box("near", {0, 0, 5});
    Box("middle", {0, 0, 10}, "Pickable")->SetIsTrigger(true);
    Box("far", {0, 0, 15}, "UI");
    Box("ignored", {0, 0, 2}, "Ignore Raycast");
    Ray ray({0, 0, 0}, {0, 0, 1});
    const int everything = LayerMask::Everything;

    struct Case {
        const char* what;
        Ray ray;
        float maxDistance;
        int mask;
        std::string expected;
    };
    // The face of "near" is at 5 - 0.5 = 4.5, between the limits 4.4 and 4.6. A ray that starts
    // inside a box does not hit that box, so from the centre of "near" the answer is "middle".
    // Triggers count as hits too: "middle" is one.
    const Case cases[] = {
        {"all default layers", ray, Physics::Infinity, Physics::DefaultRaycastLayers, "near"},
        {"every layer", ray, Physics::Infinity, everything, "ignored"},
        {"pickable only (a trigger)", ray, Physics::Infinity, LayerMask::GetMask({"Pickable"}),
         "middle"},
        {"pickable and UI", ray, Physics::Infinity, LayerMask::GetMask({"Pickable", "UI"}),
         "middle"},
        {"UI only", ray, Physics::Infinity, LayerMask::GetMask({"UI"}), "far"},
        {"too short", ray, 4.4f, Physics::DefaultRaycastLayers, ""},
        {"just long enough", ray, 4.6f, Physics::DefaultRaycastLayers, "near"},
        {"from inside near", Ray({0, 0, 5}, {0, 0, 1}), Physics::Infinity,
         Physics::DefaultRaycastLayers, "middle"},
        {"pointing away", Ray({0, 0, 0}, {0, 0, -1}), Physics::Infinity, everything, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(c.ray, c.maxDistance, c.mask), c.expected) << c.what;

    // A disabled collider and an inactive object are both passed over. The first is undone before
    // the second is tried, so each is tested by itself.
    near->SetEnabled(false);
    EXPECT_EQ(HitName(ray, Physics::Infinity, Physics::DefaultRaycastLayers), "middle");
    near->SetEnabled(true);
    near->gameObject()->SetActive(false);
    EXPECT_EQ(HitName(ray, Physics::Infinity, Physics::DefaultRaycastLayers), "middle");
    near->gameObject()->SetActive(true);
    // Without a distance or mask the defaults apply, and "near" is found again now that it is
    // back. The normal points against the ray.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});

    // Hits come back nearest first, at 1.5, 4.5, 9.5 and 14.5, and the comparison depends on that
    // order.
    std::vector<std::string> all;
    for (const RaycastHit& h : Physics::RaycastAll(ray, 100.0f, everything))
        all.push_back(h.collider->gameObject()->name());
    EXPECT_EQ(all, (std::vector<std::string>{"ignored", "near", "middle", "far"}));
}

TEST_F(RaycastTest, BoxFollowsRotationScaleAndParents) {
    // A unit box stretched to 4 x 1 x 1 and turned 90 degrees about y lies along world z.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    // The parent's scale doubles the height to y -1..1. The child's turn is about y, so the two
    // scales do not skew the box.
    parent->transform()->SetLocalScale({1, 2, 1});
    GameObject* go = GameObject::Create("box", parent->transform());
    go->transform()->SetLocalEulerAngles({0, 90, 0});
    go->transform()->SetLocalScale({4, 1, 1});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter({0.25f, 0, 0});  // one unit along the stretched axis: world -z

    struct Case {
        const char* what;
        Ray ray;
        bool hits;
        float distance;
        Vector3 normal;
    };
    // The distances follow from those spans: -3 - (-20) = 17 along the long axis and 20 - 1 = 19
    // from the far end. With its centre left at the origin the box would span z -2..2, and the
    // last ray, at z 1.5, would hit it.
    const Case cases[] = {
        // The box spans x 9.5..10.5, y -1..1 (parent scale), z -3..1.
        {"from the side", Ray({0, 0, -2.5f}, {1, 0, 0}), true, 9.5f, {-1, 0, 0}},
        {"from above, scaled height", Ray({10, 10, 0}, {0, -1, 0}), true, 9.0f, {0, 1, 0}},
        {"along the long axis", Ray({10, 0, -20}, {0, 0, 1}), true, 17.0f, {0, 0, -1}},
        {"from the far end", Ray({10, 0, 20}, {0, 0, -1}), true, 19.0f, {0, 0, 1}},
        {"where the unturned box would be", Ray({12, 0, 0.0f}, {0, 0, 1}), false, 0, {}},
        {"past the end the centre moved it from", Ray({0, 0, 1.5f}, {1, 0, 0}), false, 0, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // Ends the test when hit and miss differ from the table, so the fields of hit are read
        // just when the cast filled them.
        ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits) << c.what;
        if (!c.hits)
            continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        ExpectNear(hit.normal, c.normal);
        ExpectNear(hit.point, c.ray.GetPoint(c.distance));
    }
    // The bounds are in world space and include the turn, both scales and the moved centre.
    Bounds b = box->bounds();
    ExpectNear(b.min(), {9.5f, -1, -3});
    ExpectNear(b.max(), {10.5f, 1, 1});
}

TEST_F(RaycastTest, SphereScalesByItsLargestAxisAndIsNotHitFromInside) {
    GameObject* plant = GameObject::Create("plant");
    // The radius follows the largest scale: 0.5 * 3 = 1.5. The ray along x meets it at 10 - 1.5 =
    // 8.5, although the x scale is 1.
    plant->transform()->SetLocalScale({1, 3, 1});
    auto* sphere = plant->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetIsTrigger(true);
    GameObject* ground = GameObject::Create("ground");
    // The top of this box is at -5 + 0.5 = -4.5, hence the distance of 4.5 from the origin.
    ground->transform()->SetPosition({0, -5, 0});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{-10, 0, 0}, Vector3{1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    // A plant's ray straight down leaves its own volume and finds the ground below.
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3::down(), hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject(), ground);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

std::shared_ptr<const MeshData> TwoTriangles() {
    // A unit square in the xz plane, facing up: seen from above, each triangle runs clockwise.
    auto mesh = std::make_shared<MeshData>();
    // The diagonal from vertex 0 to 2 splits the square: triangle 0 is the half where z is greater
    // than x, triangle 1 the other half.
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

TEST_F(RaycastTest, MeshTrianglesAreHitFromTheFront) {
    GameObject* cell = GameObject::Create("cell");
    cell->transform()->SetPosition({5, 1, 0});
    // The square now covers x 5..7 and z 0..2 at height 1.
    cell->transform()->SetLocalScale({2, 1, 2});
    auto* mesh = cell->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(TwoTriangles());

    struct Case {
        const char* what;
        Ray ray;
        bool hits;
        int triangle;
        float distance;
    };
    // World point (5.5, 1.5) in x and z is (0.25, 0.75) in the mesh, so triangle 0; (6.5, 0.5) is
    // (0.75, 0.25), so triangle 1. The slanted ray drops one unit while going one along x. Its
    // distance is the square root of 2, measured in world units and not in multiples of the
    // direction passed in.
    const Case cases[] = {
        {"down onto the first triangle", Ray({5.5f, 11, 1.5f}, {0, -1, 0}), true, 0, 10.0f},
        {"down onto the second triangle", Ray({6.5f, 3, 0.5f}, {0, -1, 0}), true, 1, 2.0f},
        {"slanted", Ray({5, 2, 1.8f}, {1, -1, 0}), true, 0, 1.41421f},
        {"from below (back face)", Ray({5.5f, -3, 1.5f}, {0, 1, 0}), false, -1, 0},
        {"beside the scaled square", Ray({7.5f, 3, 0.5f}, {0, -1, 0}), false, -1, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits) << c.what;
        if (!c.hits)
            continue;
        EXPECT_EQ(hit.collider, mesh) << c.what;
        EXPECT_EQ(hit.triangleIndex, c.triangle) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        ExpectNear(hit.normal, {0, 1, 0});
        EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f) << c.what;
    }
    // Turned upside down, the same triangles face the other way.
    cell->transform()->SetEulerAngles({180, 0, 0});
    // The half turn about x also moves the square to z -2..0, hence the rays at z -1.5.
    EXPECT_FALSE(Physics::Raycast(Ray({5.5f, 11, -1.5f}, {0, -1, 0})));
    EXPECT_TRUE(Physics::Raycast(Ray({5.5f, -3, -1.5f}, {0, 1, 0})));
    // Mirroring one axis reverses the winding in the world, so the front turns down too.
    cell->transform()->SetEulerAngles({0, 0, 0});
    // With x scaled by -2 the square covers x 3..5, hence the rays at x 4.5.
    cell->transform()->SetLocalScale({-2, 1, 2});
    EXPECT_FALSE(Physics::Raycast(Ray({4.5f, 11, 1.5f}, {0, -1, 0})));
    EXPECT_TRUE(Physics::Raycast(Ray({4.5f, -3, 1.5f}, {0, 1, 0})));
}

TEST_F(RaycastTest, CollidersShareTheTrianglesOfADrawingMesh) {
    Mesh square("square");
    square.vertices = TwoTriangles()->vertices;
    square.triangles = TwoTriangles()->triangles;
    auto* a = GameObject::Create("a")->AddComponent<MeshCollider>();
    auto* b = GameObject::Create("b")->AddComponent<MeshCollider>();
    b->transform()->SetPosition({3, 0, 0});
    a->SetSharedMesh(&square);
    b->SetSharedMesh(&square);
    // Both colliders point to the same triangle data; mesh() still gives the drawing mesh it was
    // taken from.
    EXPECT_EQ(a->sharedMesh(), b->sharedMesh());
    EXPECT_EQ(b->mesh(), &square);
    RaycastHit hit;
    // At x 3.5 the ray is over b's square, x 3..4, and clear of a's, x 0..1.
    ASSERT_TRUE(Physics::Raycast(Ray({3.5f, 5, 0.5f}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider, b);

    // A changed mesh is taken anew by the collider it is given to again.
    square.vertices[2] = {2, 0, 2};
    // The order is edit, mark, assign again. Only b is given the mesh again, so a keeps the old
    // triangles.
    square.MarkModified();
    b->SetSharedMesh(&square);
    EXPECT_NE(a->sharedMesh(), b->sharedMesh());
    // In mesh coordinates both rays land at (1.5, 1.2). That is inside the square with its corner
    // pulled out to (2, 2), so b is hit, and outside the old unit square that a still has.
    EXPECT_TRUE(Physics::Raycast(Ray({4.5f, 5, 1.2f}, {0, -1, 0})));
    EXPECT_FALSE(Physics::Raycast(Ray({1.5f, 5, 1.2f}, {0, -1, 0})));
}

// Copies of meshes no collider uses any more do not pile up.
TEST_F(RaycastTest, TriangleCopiesOfMeshesNoLongerUsedAreDropped) {
    auto* collider = GameObject::Create("cell")->AddComponent<MeshCollider>();
    for (int i = 0; i < 1000; ++i) {
        Mesh mesh("square");
        mesh.vertices = TwoTriangles()->vertices;
        mesh.triangles = TwoTriangles()->triangles;
        // Each pass hands over a new mesh, and the collider lets go of the one before.
        collider->SetSharedMesh(&mesh);
    }
    // The limit leaves room for copies that are dropped in batches, yet is far below the 1000
    // meshes that went through.
    EXPECT_LT(world->System<MeshTriangleCache>().size(), 200u);
}

TEST_F(RaycastTest, BrokenMeshIsRefusedWithAnError) {
    std::vector<std::string> errors;
    // The line is copied into a string because a string_view does not own its text.
    auto previous = Debug::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error)
            errors.emplace_back(line);
    });
    auto mesh = std::make_shared<MeshData>();
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    // Three vertices allow the indices 0 to 2, so 3 is out of range.
    mesh->triangles = {0, 1, 3};
    auto* collider = GameObject::Create("cell")->AddComponent<MeshCollider>();
    collider->SetSharedMesh(mesh);
    // Restored before the assertions: a failing ASSERT returns at once and would leave a sink that
    // refers to the destroyed errors vector.
    Debug::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name the object, so the broken mesh can be traced. The refused data is
    // not kept, and the collider has nothing to hit.
    EXPECT_NE(errors[0].find("cell"), std::string::npos);
    EXPECT_EQ(collider->sharedMesh(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Ray({0.5f, 1, 0.5f}, {0, -1, 0})));
}

}  // namespace
