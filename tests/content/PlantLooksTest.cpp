// Every plant look and harvested crop has a plain look for the farm's camera: far fewer faces,
// the same place and size, so that a field seen from afar is the same field. The farm's camera
// draws the plain looks; the catalogue's close look draws the full ones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/PlantModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "game/core/ActionManager.h"
#include "tests/support/TestWorld.h"

using namespace tessel;

namespace {

void ExpectSameShape(const engine::Mesh& full, const engine::Mesh& plain) {
    SCOPED_TRACE(full.name());
    EXPECT_GT(plain.triangleCount(), 0);
    EXPECT_LE(plain.triangleCount(), 100);
    EXPECT_LE(plain.triangleCount(), std::max(30, full.triangleCount() / 2));
    const engine::Bounds& a = full.bounds();
    const engine::Bounds& b = plain.bounds();
    EXPECT_LT((a.center - b.center).magnitude(), 0.15f * a.extents.magnitude());
    for (int axis = 0; axis < 3; ++axis) {
        float wide = axis == 0 ? a.extents.x : (axis == 1 ? a.extents.y : a.extents.z);
        float plainWide = axis == 0 ? b.extents.x : (axis == 1 ? b.extents.y : b.extents.z);
        EXPECT_NEAR(plainWide, wide, 0.2f * wide + 0.01f) << "axis " << axis;
    }
}

TEST(PlantLooksTest, EveryLookHasAPlainOneOfTheSameShapeInFewFaces) {
    int fullTotal = 0, plainTotal = 0, looks = 0;
    for (int k = 0; k < EnumCount<PoolType>(); ++k) {
        auto plant = static_cast<PoolType>(k);
        for (int s = 0; s < EnumCount<GrowthState>(); ++s) {
            auto full = content::BuildPlantLook(plant, static_cast<GrowthState>(s));
            auto plain = content::BuildPlantLook(plant, static_cast<GrowthState>(s), true);
            ExpectSameShape(*full, *plain);
            fullTotal += full->triangleCount();
            plainTotal += plain->triangleCount();
            ++looks;
        }
        ExpectSameShape(*content::BuildCollectableMesh(plant),
                        *content::BuildCollectableMesh(plant, true));
    }
    EXPECT_LE(plainTotal / looks, 50) << "about fifty faces a plant on average";
    EXPECT_LT(plainTotal * 5, fullTotal);
}

class PlantLooksSceneTest : public testing_support::WorldTest {
protected:
    PlantLooksSceneTest() { content::RegisterContent(*world); }
    ~PlantLooksSceneTest() override { world.reset(); }
    // How many plant meshes, full and plain, the scene's frame draws.
    // In the Main scene, a crop in each state stands on the first island.
    std::pair<int, int> PlantDraws(const std::string& scene) {
        world->LoadSceneNow(scene);
        if (scene == "Main") {
            for (const char* look : {"Wheat Seed", "Tomato Water", "Corn Harvest"}) {
                engine::GameObject* plant = world->Instantiate(look);
                plant->transform()->SetPosition({1.0f, 0.3f, -1.0f});
                plant->SetActive(true);
            }
        }
        Frames(3);
        // Each plant mesh drawn as a call of its own, so that the calls name the looks.
        world->System<engine::RenderSystem>().settings.batching.mergeSmallMeshes = false;
        int full = 0, plain = 0;
        for (const engine::DrawCmd& cmd : world->System<engine::RenderSystem>().BuildFrame().cmds) {
            if (cmd.mesh == nullptr)
                continue;
            const std::string& name = cmd.mesh->name();
            bool isPlant = name.find(" Seed") != std::string::npos ||
                           name.find(" Water") != std::string::npos ||
                           name.find(" Harvest") != std::string::npos;
            if (!isPlant)
                continue;
            (name.find(" Plain") != std::string::npos ? plain : full) += cmd.instanceCount;
        }
        return {full, plain};
    }
};

TEST_F(PlantLooksSceneTest, TheFarmShowsThePlainLooksAndTheCatalogueTheFullOnes) {
    auto [catalogueFull, cataloguePlain] = PlantDraws("Catalogue");
    EXPECT_GT(catalogueFull, 40);
    EXPECT_EQ(cataloguePlain, 0);
    auto [farmFull, farmPlain] = PlantDraws("Main");
    EXPECT_EQ(farmPlain, 3);
    EXPECT_EQ(farmFull, 0);
}

}  // namespace
