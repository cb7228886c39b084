/*
 * Checks back-face culling on real pixels. The fixture makes an offscreen GL context, an
 * orthographic camera with a black background and one unlit material. The test stacks five shapes
 * up the screen, draws them in a single picture and reads one pixel at the height of each. All
 * placing has to be done before the picture is taken, and the same heights are walked again to
 * read it. The suite runs twice, with small meshes merged and with them instanced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Drawing leaves out the faces a closed mesh turns away from the camera, and only those: what a
// picture shows is the same as with both sides drawn.
class BackFaceTest : public testing_support::WorldTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        std::string why;
        gl = OffscreenRenderer::Create(Screen::width(), Screen::height(), &why);
        // Skipping in SetUp also keeps the test body from running, so nothing later has to cope
        // with a null gl or camera.
        if (!gl)
            GTEST_SKIP() << "no GLES 3 context can be made here: " << why;
        world->System<RenderSystem>().settings.batching.mergeSmallMeshes = GetParam();
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -20});
        camera = go->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 6.0f;
        camera->backgroundColor = Color::black();
        material = std::make_unique<Material>("Flat", Shading::Unlit);
    }

    // `mesh` at height y, turned `yaw` degrees about the vertical and scaled by `scale` across.
    MeshRenderer* Place(Mesh* mesh, float y, float yaw, float scale = 1.0f) {
        GameObject* go = GameObject::Create("Thing");
        go->transform()->SetPosition({0, y, 0});
        go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        // A negative scale mirrors the mesh and reverses the winding of its triangles, so a rule
        // that went by winding alone would take its front for its back.
        go->transform()->SetLocalScale({scale, 1, 1});
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetSharedMaterial(material.get());
        return r;
    }

    // Whether the pixel where height y is on screen is not the background.
    bool DrawnAt(const std::vector<std::uint8_t>& pixels, float y) const {
        Vector3 p = camera->WorldToScreenPoint({0, y, 0});
        int px = static_cast<int>(p.x);
        // Screen heights count up from the bottom and picture rows down from the top: with 100
        // rows, p.y = 0 is row 99.
        int row = gl->height() - 1 - static_cast<int>(p.y);
        std::size_t i = (static_cast<std::size_t>(row) * gl->width() + px) * 4;
        // Four bytes a pixel, and only the first, red, is looked at. That is enough for red shapes
        // on black; a green or blue one would count as not drawn.
        return pixels[i] > 128;
    }

    std::vector<std::uint8_t> Picture() {
        gl->Render(world->System<RenderSystem>().BuildFrame());
        gl->Finish();
        return gl->ReadPixels();
    }

    std::unique_ptr<OffscreenRenderer> gl;
    Camera* camera = nullptr;
    std::unique_ptr<Material> material;
};

TEST_P(BackFaceTest, OnlyTheFacesTurnedAwayFromTheCameraAreLeftOut) {
    auto square = MeshPrimitives::Quad(1.5f, Color::red(), true);
    auto leaf = MeshPrimitives::Quad(1.5f, Color::red(), true);
    // Otherwise built just like square, so the two rows turned by 180 degrees differ in this flag
    // alone.
    leaf->SetDoubleSided(true);
    auto box = MeshPrimitives::Cube({1.5f, 1.5f, 1.5f}, Color::red());
    struct Case {
        const char* what;
        Mesh* mesh;
        float yaw;
        float scale;
        bool drawn;
    } cases[] = {
        {"a square facing the camera", square.get(), 0, 1, true},
        {"a square turned away", square.get(), 180, 1, false},
        {"a double-sided square turned away", leaf.get(), 180, 1, true},
        {"a mirrored square facing the camera", square.get(), 0, -1, true},
        {"a closed box", box.get(), 30, 1, true},
    };
    // One above the other, 2.4 apart.
    float y = -4.8f;
    for (const Case& c : cases) {
        Place(c.mesh, y, c.yaw, c.scale);
        y += 2.4f;
    }
    std::vector<std::uint8_t> pixels = Picture();
    y = -4.8f;
    // Steps y just as the placing loop did, through -4.8, -2.4, 0, 2.4 and 4.8, so each case is
    // checked at its own shape.
    for (const Case& c : cases) {
        EXPECT_EQ(DrawnAt(pixels, y), c.drawn) << c.what;
        y += 2.4f;
    }
}

INSTANTIATE_TEST_SUITE_P(MergedAndInstanced, BackFaceTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Merged") : std::string("Instanced");
                         });

}  // namespace
