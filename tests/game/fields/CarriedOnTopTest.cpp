// A carried piece, its shadow and its green or red look are drawn over the farm: after
// everything the farm camera draws (the mill's tower and arm, the price tags and their labels),
// with a depth of their own, and among the farm again once let go.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/farming/MillController.h"
#include "game/fields/FieldController.h"
#include "game/grid/GridArea.h"
#include "tests/game/fields/PieceScene.h"

namespace piece_test {
namespace {

using tessel::FieldController;
using tessel::FieldShape;
using tessel::PoolType;

// The meshes drawn by the renderers under `root` (hidden ones too).
std::set<const engine::Mesh*> MeshesUnder(const engine::GameObject* root) {
    std::set<const engine::Mesh*> meshes;
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (r->mesh() == nullptr)
            continue;
        meshes.insert(r->mesh());
        // The farm's camera may draw the plain look in its place.
        if (r->mesh()->lowDetail() != nullptr)
            meshes.insert(r->mesh()->lowDetail());
    }
    return meshes;
}

// The meshes each pass of the frame draws.
std::vector<std::set<const engine::Mesh*>> MeshesByPass(const engine::FrameData& frame) {
    std::vector<std::set<const engine::Mesh*>> passes;
    for (const engine::RenderPass& pass : frame.passes) {
        passes.emplace_back();
        for (int i = pass.firstCmd; i < pass.firstCmd + pass.cmdCount; ++i) {
            const engine::DrawCmd& cmd = frame.cmds[static_cast<std::size_t>(i)];
            if (cmd.kind == engine::DrawKind::Mesh)
                passes.back().insert(cmd.mesh);
        }
    }
    return passes;
}

// Whether `set` holds `mesh` or its plain look.
bool Contains(const std::set<const engine::Mesh*>& set, const engine::Mesh* mesh) {
    return set.count(mesh) > 0 ||
           (mesh->lowDetail() != nullptr && set.count(mesh->lowDetail()) > 0);
}

class CarriedOnTopTest : public PieceScene, public ::testing::WithParamInterface<const char*> {
protected:
    // Where the finger goes so that the piece floats over `over`: the middle of the mill's
    // tower or of the next area's price tag, as the dump gives them.
    engine::Vector2 FingerOver(const std::string& over) {
        Json island = Dump()["islands"][0];
        Json rect = over == "tower" ? island["mill"]["towerRect"] : island["areas"][1]["tagRect"];
        EXPECT_FALSE(rect.is_null()) << over << " is not on screen";
        if (rect.is_null())
            return {};
        return {(rect[0].get<float>() + rect[2].get<float>()) * 0.5f,
                (rect[1].get<float>() + rect[3].get<float>()) * 0.5f};
    }
    const engine::FrameData& Frame() { return world->System<engine::RenderSystem>().BuildFrame(); }
};

TEST_P(CarriedOnTopTest, ACarriedPieceAndItsShadowDrawAfterTheMillAndTheTagsOverThem) {
    const std::string target = GetParam();
    tessel::PrefManager::SetMoney(100);
    LoadAndPlay();
    // Each mesh a call of its own, so that the calls say which pass drew what.
    world->System<engine::RenderSystem>().settings.batching.mergeSmallMeshes = false;
    FieldController* field = Generate(FieldShape::I0, PoolType::Wheat);
    ASSERT_NE(field, nullptr);
    auto* mill = world->FindObjectOfType<tessel::MillController>();
    ASSERT_NE(mill, nullptr);
    engine::Transform* tag = nullptr;
    for (tessel::GridArea* area : world->FindObjectsOfType<tessel::GridArea>(true)) {
        engine::Transform* each = area->transform()->Find("PurchaseArea/Marker/Tag");
        if (each != nullptr && each->gameObject()->activeInHierarchy())
            tag = each;
    }
    ASSERT_NE(tag, nullptr) << "the next area's price tag is shown";
    const std::set<const engine::Mesh*> millMeshes = MeshesUnder(mill->gameObject());
    const std::set<const engine::Mesh*> tagMeshes = MeshesUnder(tag->gameObject());
    const std::set<const engine::Mesh*> pieceMeshes = MeshesUnder(field->gameObject());
    const engine::Mesh* pieceMesh = field->FieldMeshRenderer()->mesh();
    const std::set<const engine::Mesh*> shadowMeshes = MeshesUnder(field->fieldShadow.get());
    ASSERT_EQ(shadowMeshes.size(), 2u);
    const std::size_t restingPasses = Frame().passes.size();

    engine::SimulatedInput::Press(Feed(SlotPoint()));
    engine::SimulatedInput::Move(Feed(FingerOver(target)), 12);
    Frames(16);
    ASSERT_FALSE(Dump()["held"].is_null()) << "the piece is carried";
    EXPECT_TRUE(field->fieldShadow->activeSelf()) << "its shadow on the cells below it";

    const engine::FrameData& frame = Frame();
    std::vector<std::set<const engine::Mesh*>> passes = MeshesByPass(frame);
    ASSERT_EQ(frame.passes.size(), restingPasses + 1) << "one pass more, for the carried piece";
    // The farm camera's pass draws the mill and the tag; the very next one, the carried piece.
    for (const engine::Mesh* mesh : millMeshes)
        EXPECT_FALSE(Contains(passes[1], mesh)) << "a mill part drawn over the carried piece";
    for (const engine::Mesh* mesh : tagMeshes) {
        EXPECT_TRUE(Contains(passes[0], mesh)) << "the tag is drawn in the farm's pass";
        EXPECT_FALSE(Contains(passes[1], mesh));
    }
    EXPECT_TRUE(std::any_of(millMeshes.begin(), millMeshes.end(), [&](const engine::Mesh* m) {
        return Contains(passes[0], m);
    })) << "the mill is drawn in the farm's pass";
    EXPECT_FALSE(Contains(passes[0], pieceMesh) && !Contains(passes[1], pieceMesh));
    EXPECT_TRUE(Contains(passes[1], pieceMesh)) << "the piece, green or red, over the farm";
    for (const engine::Mesh* mesh : shadowMeshes) {
        EXPECT_TRUE(Contains(passes[1], mesh)) << "its shadow with it";
        EXPECT_FALSE(Contains(passes[0], mesh));
    }
    for (const engine::Mesh* mesh : passes[1])
        EXPECT_TRUE(Contains(pieceMeshes, mesh)) << "only the carried piece is drawn on top";
    const engine::RenderPass& over = frame.passes[1];
    EXPECT_FALSE(over.clearColor) << "the farm's picture is kept";
    EXPECT_TRUE(over.clearDepth) << "and nothing in it hides the piece";
    EXPECT_EQ(over.viewport, frame.passes[0].viewport);
    EXPECT_EQ(over.cameraPosition, frame.passes[0].cameraPosition) << "seen by the farm camera";

    engine::SimulatedInput::Release();
    Frames(40);
    EXPECT_EQ(Frame().passes.size(), restingPasses) << "let go, it is drawn among the farm again";
}

INSTANTIATE_TEST_SUITE_P(Over, CarriedOnTopTest, ::testing::Values("tower", "tag"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace piece_test
