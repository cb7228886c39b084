/*
 * Checks that drawing from a merged buffer gives the same picture, byte for byte, as drawing the
 * copies with merging off. The fixture builds an offscreen context, a camera and a row of cubes
 * sharing one mesh and one material; the Draw helper sets the backend's merge flag, renders the
 * current frame and reads the pixels back. The backend carries state from one draw to the next, so
 * the number and order of Draw calls matter: merging is expected only after several draws without
 * a change, and not while a copy keeps moving.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// A row of cubes that never move is drawn from one merged buffer after a couple of frames. Any
// change to the copies must show on the very next frame, exactly as the plain instanced call
// draws it.
class MergedBatchTest : public testing_support::WorldTest {
protected:
    static constexpr int kSize = 96;

    // Skipping here keeps the test body from running, so the tests may use gl without a check of
    // their own.
    void SetUp() override {
        std::string why;
        if (!CanCreateOffscreenContext(&why))
            GTEST_SKIP() << "no GLES 3 context can be created here: " << why;
        Screen::Set(kSize, kSize, 160);
        gl = OffscreenRenderer::Create(kSize, kSize, &why);
        ASSERT_NE(gl, nullptr) << why;
        gl->backend().SetMergeStaticBatches(true);

        GameObject* cam = GameObject::Create("Camera");
        cam->AddComponent<Camera>()->backgroundColor = Color::black();
        cam->transform()->SetPosition({0, 0, -12});
        cube = MeshPrimitives::Cube();
        material = std::make_unique<Material>("Plain");
        // The x positions are -3, -1.5, 0, 1.5 and 3, and red rises from 0 to 0.8, so the cubes
        // can be told apart in the picture.
        for (int i = 0; i < 5; ++i)
            cubes.push_back(Place({i * 1.5f - 3.0f, 0, 0}, Color(0.2f * i, 0.5f, 0.9f)));
    }

    MeshRenderer* Place(Vector3 position, Color color) {
        GameObject* go = GameObject::Create("Cube");
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(cube.get());
        r->SetSharedMaterial(material.get());
        Recolour(r, color);
        return r;
    }

    // The colour goes into the renderer's own property block because the material is shared:
    // changing it there would recolour every cube.
    static void Recolour(MeshRenderer* r, Color color) {
        MaterialPropertyBlock block;
        block.SetColor("_Color", color);
        r->SetPropertyBlock(block);
    }

    // Draws the current scene once with merging as set and returns the picture.
    std::vector<std::uint8_t> Draw(bool merge) {
        gl->backend().SetMergeStaticBatches(merge);
        gl->Render(world->System<RenderSystem>().BuildFrame());
        std::vector<std::uint8_t> pixels = gl->ReadPixels();
        // Leaves merging on whatever was asked for, so a plain comparison draw does not leave the
        // flag off.
        gl->backend().SetMergeStaticBatches(true);
        return pixels;
    }

    std::unique_ptr<OffscreenRenderer> gl;
    std::unique_ptr<Mesh> cube;
    std::unique_ptr<Material> material;
    std::vector<MeshRenderer*> cubes;
};

TEST_F(MergedBatchTest, ChangedCopiesShowOnTheNextFrameAsInstancedDrawingShowsThem) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in this order on one scene and their changes add up. The pointer in cubes[4]
    // is stale after "removed", so no later case may use it.
    const Case cases[] = {
        {"moved",
         [this] {
             cubes[1]->transform()->SetPosition({-1.5f, 2, 0});
         }},
        {"recoloured", [this] { Recolour(cubes[2], Color::red()); }},
        {"added",
         [this] {
             Place({0, -2.5f, 0}, Color::white());
         }},
        {"removed", [this] { Object::DestroyImmediate(cubes[4]->gameObject()); }},
        {"mesh edited",
         [this] {
             for (Vector3& v : cube->vertices)
                 v = v * 1.6f;
             cube->MarkModified();
         }},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> settled;
        // Repeated draws of an unchanged scene let the merge take place; the count is read before
        // the plain draw that follows.
        for (int i = 0; i < 3; ++i)
            settled = Draw(true);
        ASSERT_GT(gl->backend().mergedDrawCalls(), 0);
        EXPECT_EQ(settled, Draw(false));

        c.change();
        std::vector<std::uint8_t> next = Draw(true);
        // Without this check, a change that left the picture as it was would let the next
        // comparison prove nothing.
        EXPECT_NE(next, settled);
        EXPECT_EQ(next, Draw(false));
    }
}

TEST_F(MergedBatchTest, CopiesThatChangeEveryFrameAreNotMerged) {
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        // The cube moves between rounds but not between the two draws of one round, so both show
        // the same scene. Round 0 puts it where it already stands, but nothing has been drawn
        // through gl before then.
        cubes[0]->transform()->SetPosition({-3.0f, 0.1f * i, 0});
        std::vector<std::uint8_t> merged = Draw(true);
        EXPECT_EQ(gl->backend().mergedDrawCalls(), 0);
        EXPECT_EQ(merged, Draw(false));
    }
}

}  // namespace
