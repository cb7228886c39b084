// Draw layers: renderers raised above layer 0 are drawn after the rest of their camera's picture,
// over it, each layer with a depth of its own.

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
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Each test builds a small scene with MakeCamera and Place, turns it into frame data with Build,
// and checks the passes and draw calls listed there. No pixels are compared.
class DrawLayerTest : public testing_support::WorldTest {
protected:
    DrawLayerTest() {
        cube = MeshPrimitives::Cube();
        sphere = MeshPrimitives::Sphere();
        // A second cube mesh, so it differs from the first only as an object; the tests tell the
        // two apart by pointer.
        cone = MeshPrimitives::Cube();
        opaque = std::make_unique<Material>("Opaque");
        glass = std::make_unique<Material>("Glass", Shading::Unlit, BlendMode::Transparent);
        // Each mesh a call of its own, so that the calls say which pass drew what.
        world->System<RenderSystem>().settings.batching.mergeSmallMeshes = false;
    }

    // The camera stands at z -20 and the tests place things from z 0 to 6, so a larger z is
    // farther away. The mask holds one bit for each object layer the camera sees, and a camera
    // with a lower depth draws earlier.
    Camera* MakeCamera(const char* name, int mask, float depth) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, -20});
        auto* cam = go->AddComponent<Camera>();
        cam->cullingMask = mask;
        cam->depth = depth;
        return cam;
    }

    // drawLayer picks the pass within a camera, while layer is matched against the camera's
    // culling mask; the two are set independently. Mesh and material are lent as raw pointers and
    // stay owned by the fixture.
    MeshRenderer* Place(Mesh* mesh, Material* material, Vector3 position, int drawLayer,
                        int layer = 0) {
        GameObject* go = GameObject::Create("Thing");
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetSharedMaterial(material);
        r->drawLayer = drawLayer;
        return r;
    }

    const FrameData& Build() { return world->System<RenderSystem>().BuildFrame(); }

    // The meshes each pass draws, in order.
    static std::vector<std::vector<const Mesh*>> Meshes(const FrameData& f) {
        // A pass covers cmdCount commands from firstCmd on: with firstCmd 1 and cmdCount 1 it
        // draws cmds[1] alone. A pass without commands still adds an empty list, so comparing the
        // result also checks the number of passes.
        std::vector<std::vector<const Mesh*>> out;
        for (const RenderPass& p : f.passes) {
            out.emplace_back();
            for (int i = p.firstCmd; i < p.firstCmd + p.cmdCount; ++i)
                out.back().push_back(f.cmds[static_cast<std::size_t>(i)].mesh);
        }
        return out;
    }

    std::unique_ptr<Mesh> cube, sphere, cone;
    std::unique_ptr<Material> opaque, glass;
};

TEST_F(DrawLayerTest, RaisedRenderersDrawAfterTheirCameraOverItsPictureLowestLayerFirst) {
    MakeCamera("Cam", LayerMask::Everything, 0);
    // The raised ones stand behind the wall and were added first: neither hides them.
    MeshRenderer* top = Place(sphere.get(), glass.get(), {0, 0, 6}, 2);
    MeshRenderer* raised = Place(cone.get(), opaque.get(), {0, 0, 5}, 1);
    Place(cube.get(), opaque.get(), {0, 0, 0}, 0);

    const FrameData& f = Build();
    ASSERT_EQ(f.passes.size(), 3u);
    // They were added as sphere, cone, cube but are drawn by layer as 0, 1, 2, so the order of
    // adding has no say.
    EXPECT_EQ(Meshes(f),
              (std::vector<std::vector<const Mesh*>>{{cube.get()}, {cone.get()}, {sphere.get()}}));
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(f.passes[i].clearColor) << "the picture below is kept";
        EXPECT_TRUE(f.passes[i].clearDepth) << "and nothing in it hides the layer";
        EXPECT_EQ(f.passes[i].viewport, f.passes[0].viewport);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(f.passes[i].viewProjection.m[r][c], f.passes[0].viewProjection.m[r][c])
                    << "seen by the same camera";
    }

    // Back in layer 0, they draw among the rest again, and the extra passes go.
    top->drawLayer = 0;
    raised->drawLayer = 0;
    // These renderers have already been through one build, so this checks that a changed layer
    // takes effect in the next frame.
    const FrameData& g = Build();
    ASSERT_EQ(g.passes.size(), 1u);
    // Merging is off in this fixture, so three renderers stay three calls even when they share one
    // pass.
    EXPECT_EQ(g.cmds.size(), 3u);
}

TEST_F(DrawLayerTest, MergedDrawingKeepsEachLayerInItsOwnPass) {
    world->System<RenderSystem>().settings.batching.mergeSmallMeshes = true;
    MakeCamera("Cam", LayerMask::Everything, 0);
    Place(cube.get(), opaque.get(), {0, 0, 0}, 0);
    // Same shape and same material as the cube above: only the draw layer keeps the two from
    // sharing a call.
    Place(cone.get(), opaque.get(), {0, 0, 5}, 1);

    const FrameData& f = Build();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].cmdCount, 1);
    EXPECT_EQ(f.passes[1].cmdCount, 1) << "the raised cube is not merged into the farm's call";
    EXPECT_TRUE(f.passes[1].clearDepth);
}

TEST_F(DrawLayerTest, EachCameraDrawsItsOwnRaisedRenderersBeforeTheNextCamera) {
    const int shop = 9;
    LayerMask::Define(shop, "Shop");
    // This camera is made first but has depth 1, so it must still draw after the world camera at
    // depth 0. It clears depth only, which keeps the world's colours beneath the shop.
    MakeCamera("Shop", 1 << shop, 1)->clearFlags = CameraClearFlags::Depth;
    // Every layer bit but bit 9, so the sphere on the shop layer is left to the other camera.
    MakeCamera("World", LayerMask::Everything & ~(1 << shop), 0);
    Place(cube.get(), opaque.get(), {0, 0, 0}, 0);
    Place(cone.get(), opaque.get(), {0, 0, 3}, 1);
    Place(sphere.get(), opaque.get(), {1, 0, 0}, 0, shop);

    const FrameData& f = Build();
    EXPECT_EQ(Meshes(f),
              (std::vector<std::vector<const Mesh*>>{{cube.get()}, {cone.get()}, {sphere.get()}}))
        << "the world, its raised piece, then the shop over both";
}

}  // namespace
