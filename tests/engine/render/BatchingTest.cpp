/*
 * Checks which draw calls the render system makes of a scene, by reading the frame data it builds
 * rather than a picture. Tests place cameras and objects in the world, call Build, and look at the
 * commands of a pass, the instances they point to and the frame's counts. The first fixture turns
 * merging off so that instancing, layers, culling, blending and sprites are judged alone; the
 * second derives from it, turns merging on and adds a camera. Commands hold positions in the
 * frame's arrays, so they have to be read together with the frame they came from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

class BatchingTest : public testing_support::WorldTest {
protected:
    BatchingTest() {
        cube = MeshPrimitives::Cube();
        sphere = MeshPrimitives::Sphere();
        opaque = std::make_unique<Material>("Opaque");
        glass = std::make_unique<Material>("Glass", Shading::Lit, BlendMode::Transparent);
        // The instancing rules on their own; merging is tested below.
        world->System<RenderSystem>().settings.batching.mergeSmallMeshes = false;
    }

    // The mask has one bit per layer, bit n for layer n. Cameras with a lower depth draw first.
    Camera* MakeCamera(const char* name, int mask, float depth) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, -20});
        auto* cam = go->AddComponent<Camera>();
        cam->cullingMask = mask;
        cam->depth = depth;
        return cam;
    }

    // The caller keeps ownership of the mesh and material. Passing the same two pointers again is
    // what lets copies share a batch.
    MeshRenderer* Place(Mesh* mesh, Material* material, Vector3 position, int layer = 0) {
        GameObject* go = GameObject::Create("Thing");
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetSharedMaterial(material);
        return r;
    }

    const FrameData& Build() { return world->System<RenderSystem>().BuildFrame(); }

    // A pass names its commands as a range: firstCmd 3 and cmdCount 2 give commands 3 and 4. The
    // pointers lead into f.cmds, so use them before the next Build.
    std::vector<const DrawCmd*> Cmds(const FrameData& f, int pass) {
        std::vector<const DrawCmd*> out;
        const RenderPass& p = f.passes[pass];
        for (int i = p.firstCmd; i < p.firstCmd + p.cmdCount; ++i)
            out.push_back(&f.cmds[i]);
        return out;
    }

    std::unique_ptr<Mesh> cube, sphere;
    std::unique_ptr<Material> opaque, glass;
};

TEST_F(BatchingTest, RenderersSharingAMeshAreOneInstancedCallWithTheirOwnColours) {
    MakeCamera("Cam", LayerMask::Everything, 0);
    const int kCount = 2000;
    // 50 to a row and 40 rows, from (-5, -4) to (4.8, 3.8). All of them have to be in view, since
    // a culled cube would lower the instance count.
    for (int i = 0; i < kCount; ++i) {
        MeshRenderer* r =
            Place(cube.get(), opaque.get(), {(i % 50) * 0.2f - 5, (i / 50) * 0.2f - 4, 0});
        MaterialPropertyBlock block;
        block.SetColor("_Color", Color(static_cast<float>(i) / kCount, 0, 0));
        r->SetPropertyBlock(block);
    }
    Place(sphere.get(), opaque.get(), {0, 0, 1});

    const FrameData& f = Build();
    ASSERT_EQ(f.passes.size(), 1u);
    auto cmds = Cmds(f, 0);
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0]->mesh, cube.get());
    EXPECT_EQ(cmds[0]->instanceCount, kCount);
    EXPECT_EQ(cmds[1]->mesh, sphere.get());
    EXPECT_EQ(cmds[1]->instanceCount, 1);
    // Every instance carries the colour of its own block.
    const InstanceData& last = f.instances[cmds[0]->firstInstance + kCount - 1];
    // 1999 / 2000 = 0.9995. Each cube has its own red, so this also shows that the last instance
    // is the last cube placed.
    EXPECT_FLOAT_EQ(last.color[0], static_cast<float>(kCount - 1) / kCount);
    EXPECT_EQ(f.stats.drawCalls, 2);
}

TEST_F(BatchingTest, CamerasDrawInDepthOrderAndOnlyTheLayersOfTheirMask) {
    const int second = 9;
    LayerMask::Define(second, "Shop");
    // Layer 9 is bit 9, or 512. This camera is made first but has the greater depth, so passes in
    // order of creation would fail the checks below.
    MakeCamera("Shop", 1 << second, 1)->clearFlags = CameraClearFlags::Depth;
    MakeCamera("World", LayerMask::Everything & ~(1 << second), 0);
    Place(cube.get(), opaque.get(), {0, 0, 0});
    Place(sphere.get(), opaque.get(), {1, 0, 0}, second);

    const FrameData& f = Build();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_TRUE(f.passes[0].clearColor);
    // The later pass clears depth but not colour: it keeps the first pass's picture, and its
    // things draw over it whatever their distance.
    EXPECT_FALSE(f.passes[1].clearColor);
    EXPECT_TRUE(f.passes[1].clearDepth);
    // From here on this local hides the fixture's own world.
    auto world = Cmds(f, 0);
    auto shop = Cmds(f, 1);
    ASSERT_EQ(world.size(), 1u);
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_EQ(world[0]->mesh, cube.get());
    EXPECT_EQ(shop[0]->mesh, sphere.get());
}

TEST_F(BatchingTest, ThingsOutsideTheViewAreLeftOut) {
    MakeCamera("Cam", LayerMask::Everything, 0);
    Place(cube.get(), opaque.get(), {0, 0, 0});
    Place(cube.get(), opaque.get(), {0, 0, -40});  // behind the camera
    Place(cube.get(), opaque.get(), {500, 0, 0});  // far to the side
    auto cmds = Cmds(Build(), 0);
    // The culled cubes share the mesh of the visible one, so leaving them out shows as a lower
    // instanceCount, not as fewer commands.
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]->instanceCount, 1);
}

TEST_F(BatchingTest, TransparentThingsComeAfterOpaqueOnesFarthestFirst) {
    MakeCamera("Cam", LayerMask::Everything, 0);
    // From the camera at z = -20 this cube is 15 away and the next one 25. The nearer is placed
    // first, so merely keeping the order of placing would fail.
    Place(cube.get(), glass.get(), {0, 0, -5})->gameObject()->SetName("Near");
    Place(cube.get(), glass.get(), {0, 0, 5})->gameObject()->SetName("Far");
    Place(sphere.get(), opaque.get(), {0, 2, 0});
    const FrameData& f = Build();
    auto cmds = Cmds(f, 0);
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0]->mesh, sphere.get());
    EXPECT_EQ(cmds[1]->blend, BlendMode::Transparent);
    EXPECT_FALSE(cmds[1]->depthWrite);
    // Both copies share one call, so the order of its instances is the order they blend in.
    // row2[3] is the z of an instance's position.
    ASSERT_EQ(cmds[1]->instanceCount, 2);
    // Far (z = 5) before near (z = -5).
    EXPECT_FLOAT_EQ(f.instances[cmds[1]->firstInstance].row2[3], 5.0f);
    EXPECT_FLOAT_EQ(f.instances[cmds[1]->firstInstance + 1].row2[3], -5.0f);
}

TEST_F(BatchingTest, DisabledAndDestroyedRenderersDropOut) {
    MakeCamera("Cam", LayerMask::Everything, 0);
    MeshRenderer* a = Place(cube.get(), opaque.get(), {-2, 0, 0});
    MeshRenderer* b = Place(cube.get(), opaque.get(), {0, 0, 0});
    Place(cube.get(), opaque.get(), {2, 0, 0});
    // Immediate, so the object is gone before the frame is built. b must not be used after this.
    Object::DestroyImmediate(b->gameObject());
    a->SetEnabled(false);
    auto cmds = Cmds(Build(), 0);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]->instanceCount, 1);
    // Enabled again first, so that the inactive object is the one thing keeping it out. The third
    // cube stays in view throughout, which is why command 0 can be read without a size check.
    a->SetEnabled(true);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Cmds(Build(), 0)[0]->instanceCount, 1);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Cmds(Build(), 0)[0]->instanceCount, 2);
}

TEST_F(BatchingTest, SpritesSharingATextureBatchAndSortByOrder) {
    MakeCamera("Cam", LayerMask::Everything, 0);
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition({i * 1.0f, 0, 0});
        auto* s = go->AddComponent<SpriteRenderer>();
        // The middle sprite differs from its neighbours, so a single call shows that batches go by
        // texture and not by sprite.
        s->SetSprite(i == 1 ? BuiltinSprites::SoftDot() : BuiltinSprites::Circle());
        sprites.push_back(s);
    }
    auto cmds = Cmds(Build(), 0);
    ASSERT_EQ(cmds.size(), 1u);  // one atlas
    // Two triangles a sprite: 3 * 6 = 18 indices.
    EXPECT_EQ(cmds[0]->indexCount, 18);

    // A hidden sprite and one of zero alpha draw nothing.
    sprites[0]->gameObject()->SetActive(false);
    sprites[1]->SetColor(Color(1, 1, 1, 0));
    cmds = Cmds(Build(), 0);
    ASSERT_EQ(cmds.size(), 1u);
    // The third sprite alone is left, 6 indices.
    EXPECT_EQ(cmds[0]->indexCount, 6);
}

// Small opaque meshes drawn in a few copies become one merged call per texture, shading and
// emission, placed in the world on the CPU; big batches stay instanced.
class MergingTest : public BatchingTest {
protected:
    // The base constructor has already run and turned merging off, so this setting is the one that
    // holds. With the camera made here, a test that made another would get a second pass.
    MergingTest() {
        world->System<RenderSystem>().settings.batching.mergeSmallMeshes = true;
        MakeCamera("Cam", LayerMask::Everything, 0);
    }
};

TEST_F(MergingTest, FewCopiesOfSmallMeshesAreOneCallWithTheirPlacesAndColours) {
    // 2,000 cubes stay one instanced call; a sphere and two cubes of another mesh merge.
    for (int i = 0; i < 2000; ++i)
        Place(cube.get(), opaque.get(), {(i % 50) * 0.2f - 5, (i / 50) * 0.2f - 4, 0});
    // The same shape as cube but another Mesh object. Batches go by the object, so its two copies
    // do not join the 2,000.
    std::unique_ptr<Mesh> box = MeshPrimitives::Cube();
    MeshRenderer* tinted = Place(box.get(), opaque.get(), {1, 2, 3});
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0.5f, 0.25f, 1.0f));
    tinted->SetPropertyBlock(block);
    tinted->transform()->SetLocalScale({2, 2, 2});
    Place(box.get(), opaque.get(), {-1, 0, 0});
    Place(sphere.get(), opaque.get(), {0, 0, 1});

    const FrameData& f = Build();
    auto cmds = Cmds(f, 0);
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0]->kind, DrawKind::Mesh);
    EXPECT_EQ(cmds[0]->instanceCount, 2000);
    ASSERT_EQ(cmds[1]->kind, DrawKind::Merged);
    EXPECT_EQ(f.stats.drawCalls, 2);
    // Merged copies still count one by one, 2000 + 2 + 1, although the merged call itself draws a
    // single instance.
    EXPECT_EQ(f.stats.instances, 2003);
    EXPECT_EQ(cmds[1]->indexCount / 3, 2 * box->triangleCount() + sphere->triangleCount());
    EXPECT_EQ(f.stats.triangles, 2000 * cube->triangleCount() + cmds[1]->indexCount / 3);

    // The first merged copy is the tinted box: its corners where its object puts them, in its
    // colour, and the one instance that draws them leaves them as they are.
    const InstanceData& placed = f.instances[cmds[1]->firstInstance];
    EXPECT_FLOAT_EQ(placed.row0[0], 1.0f);
    EXPECT_FLOAT_EQ(placed.row0[3], 0.0f);
    EXPECT_FLOAT_EQ(placed.color[1], 1.0f);
    // The stored index points straight into the frame's worldVertices, with no base to add.
    const std::uint32_t first = f.worldIndices[cmds[1]->firstIndex];
    const WorldVertex& v = f.worldVertices[first];
    // Scale 2 and position (1, 2, 3) take a corner (x, y, z) to (2x + 1, 2y + 2, 2z + 3).
    Vector3 expected = tinted->transform()->localToWorldMatrix().MultiplyPoint3x4(
        box->vertices[box->triangles[0]]);
    EXPECT_NEAR(v.x, expected.x, 1e-5f);
    EXPECT_NEAR(v.y, expected.y, 1e-5f);
    EXPECT_NEAR(v.z, expected.z, 1e-5f);
    EXPECT_FLOAT_EQ(v.r, 0.5f);
    EXPECT_FLOAT_EQ(v.g, 0.25f);
}

TEST_F(MergingTest, TextureShadingAndGlowKeepTheirOwnCallsAndTransparentThingsNone) {
    Texture2D picture(4, 4);
    Material textured("Textured");
    textured.SetMainTexture(&picture);
    Material flat("Flat", Shading::Unlit);
    Place(cube.get(), opaque.get(), {0, 0, 0});
    Place(sphere.get(), opaque.get(), {1, 0, 0});  // joins the cube
    Place(cube.get(), &textured, {2, 0, 0});
    Place(cube.get(), &flat, {-2, 0, 0});
    // Same mesh and material as the sphere above; the emission in its property block is what sets
    // the two apart.
    MeshRenderer* glowing = Place(sphere.get(), opaque.get(), {0, 2, 0});
    MaterialPropertyBlock glow;
    glow.SetColor("_EmissionColor", Color(0.2f, 0.2f, 0.0f));
    glowing->SetPropertyBlock(glow);
    Place(cube.get(), glass.get(), {0, -2, 0});

    auto cmds = Cmds(Build(), 0);
    int merged = 0;
    for (const DrawCmd* cmd : cmds) {
        // The glass cube is as small as the merged ones, so its blend mode is what keeps it out of
        // merging.
        if (cmd->blend != BlendMode::Opaque) {
            EXPECT_EQ(cmd->kind, DrawKind::Mesh);
            continue;
        }
        merged += cmd->kind == DrawKind::Merged ? 1 : 0;
        if (cmd->kind == DrawKind::Mesh) {
            EXPECT_EQ(cmd->mesh, sphere.get());
        }
    }
    // The plain lit cube, the textured one and the unlit one are three merged calls; the two
    // spheres share a batch whose copies glow differently, so it stays one instanced call.
    EXPECT_EQ(merged, 3);
    // Three merged calls, one for the spheres and one for the glass: 3 + 1 + 1.
    EXPECT_EQ(cmds.size(), 5u);
}

TEST_F(MergingTest, AMovedObjectIsDrawnWhereItIsNow) {
    MeshRenderer* r = Place(cube.get(), opaque.get(), {0, 0, 0});
    const FrameData& f = Build();
    ASSERT_EQ(Cmds(f, 0)[0]->kind, DrawKind::Merged);
    // Copied out as a number, so the comparison does not depend on f still holding the old frame
    // after the next Build.
    float before = f.worldVertices[0].x;
    r->transform()->SetPosition({1.5f, 0, 0});
    const FrameData& g = Build();
    // Merged corners are stored in world space, so one left over from the last frame would keep
    // its old x. The cube is alone in the scene, which makes vertex 0 the same corner both times.
    EXPECT_NEAR(g.worldVertices[0].x, before + 1.5f, 1e-5f);
}

}  // namespace
