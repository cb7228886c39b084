// Every piece has a plain look for the farm's camera, which sees the farm from the front and
// from high above: the same tile with only faces left out that cannot be seen from there or
// that are part of a furrow, so that the farm looks the same in far fewer faces. The farm's
// camera draws it; the catalogue's close look draws the full tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/FieldMeshBuilder.h"
#include "content/ShapeTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using Face = std::array<Vector3, 3>;

std::vector<Face> Faces(const engine::Mesh& mesh) {
    std::vector<Face> faces;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        faces.push_back({mesh.vertices[static_cast<std::size_t>(mesh.triangles[i])],
                         mesh.vertices[static_cast<std::size_t>(mesh.triangles[i + 1])],
                         mesh.vertices[static_cast<std::size_t>(mesh.triangles[i + 2])]});
    return faces;
}

bool SameFace(const Face& a, const Face& b) {
    for (int k = 0; k < 3; ++k)
        if ((a[static_cast<std::size_t>(k)] - b[static_cast<std::size_t>(k)]).magnitude() > 1e-6f)
            return false;
    return true;
}

Vector3 Normal(const Face& f) {
    Vector3 u = f[1] - f[0];
    Vector3 v = f[2] - f[0];
    return Vector3{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x}
        .normalized();
}

bool IsWall(const Face& f) {
    return std::fabs(Normal(f).y) < 0.01f;
}

bool AboveTheTop(const Face& f) {
    return std::max({f[0].y, f[1].y, f[2].y}) > content::kFieldTopHeight + 1e-4f;
}

TEST(FieldLooksTest, ThePlainTileLeavesOutOnlyBackWallsAndFurrowFaces) {
    for (const content::ShapeEntry& shape : content::ShapeTable()) {
        auto full = content::BuildFieldMesh(shape);
        auto plain = content::BuildFieldMesh(shape, true);
        SCOPED_TRACE(full->name());
        EXPECT_EQ(plain->name(), full->name() + " Plain");
        EXPECT_LT(plain->triangleCount() * 10, full->triangleCount() * 7) << "far fewer faces";
        const std::vector<Face> fullFaces = Faces(*full);
        const std::vector<Face> plainFaces = Faces(*plain);
        // Every face of the plain tile is a face of the full one, turned the same way.
        for (const Face& f : plainFaces) {
            bool found = std::any_of(fullFaces.begin(), fullFaces.end(),
                                     [&](const Face& g) { return SameFace(f, g); });
            EXPECT_TRUE(found) << "a plain face not on the full tile";
            EXPECT_FALSE(IsWall(f) && Normal(f).z > 0.01f) << "a wall facing the back";
        }
        // What it leaves out is a wall facing the back or a part of a furrow; the top, the
        // rim and the walls the camera sees all stay, and every furrow keeps a face.
        int furrowsFull = 0, furrowsPlain = 0;
        for (const Face& f : fullFaces) {
            bool kept = std::any_of(plainFaces.begin(), plainFaces.end(),
                                    [&](const Face& g) { return SameFace(f, g); });
            bool backWall = IsWall(f) && Normal(f).z > 0.01f;
            if (!kept) {
                EXPECT_TRUE(backWall || AboveTheTop(f)) << "a face the camera sees left out";
            }
            furrowsFull += AboveTheTop(f) ? 1 : 0;
        }
        for (const Face& f : plainFaces)
            furrowsPlain += AboveTheTop(f) ? 1 : 0;
        if (furrowsFull > 0) {
            EXPECT_GT(furrowsPlain, 0) << "the soil keeps its furrows";
        }
        // The same footprint and height.
        EXPECT_LT((full->bounds().center - plain->bounds().center).magnitude(), 1e-4f);
        EXPECT_LT((full->bounds().extents - plain->bounds().extents).magnitude(), 1e-4f);
    }
}

class FieldLooksSceneTest : public testing_support::WorldTest {
protected:
    FieldLooksSceneTest() { content::RegisterContent(*world); }
    ~FieldLooksSceneTest() override { world.reset(); }
    struct Draws {
        int full = 0, plain = 0;            // by the camera over the world
        int otherFull = 0, otherPlain = 0;  // by the cameras drawn over it (the shop's)
    };
    // How many field meshes, full and plain, the scene's frame draws. In the Main scene one
    // piece of each kind of triangle lies on the first island.
    Draws FieldDraws(const std::string& scene) {
        world->LoadSceneNow(scene);
        if (scene == "Main") {
            float x = 0.0f;
            for (const char* piece : {"Field Dot", "Field DotR"}) {
                engine::GameObject* field = world->Instantiate(piece);
                field->transform()->SetPosition({x, 0.0f, -1.0f});
                x += 1.5f;
            }
        }
        Frames(3);
        world->System<engine::RenderSystem>().settings.batching.mergeSmallMeshes = false;
        const engine::FrameData& frame = world->System<engine::RenderSystem>().BuildFrame();
        Draws draws;
        for (const engine::RenderPass& pass : frame.passes) {
            for (int i = pass.firstCmd; i < pass.firstCmd + pass.cmdCount; ++i) {
                const engine::DrawCmd& cmd = frame.cmds[static_cast<std::size_t>(i)];
                if (cmd.mesh == nullptr || cmd.mesh->name().rfind("Field ", 0) != 0)
                    continue;
                bool plain = cmd.mesh->name().find(" Plain") != std::string::npos;
                int& count = pass.clearColor ? (plain ? draws.plain : draws.full)
                                             : (plain ? draws.otherPlain : draws.otherFull);
                count += cmd.instanceCount;
            }
        }
        return draws;
    }
};

TEST_F(FieldLooksSceneTest, TheFarmShowsThePlainTilesAndTheShopAndCatalogueTheFullOnes) {
    Draws catalogue = FieldDraws("Catalogue");
    EXPECT_GE(catalogue.full + catalogue.otherFull, static_cast<int>(content::ShapeTable().size()));
    EXPECT_EQ(catalogue.plain + catalogue.otherPlain, 0);
    Draws farm = FieldDraws("Main");
    EXPECT_EQ(farm.plain, 2);
    EXPECT_EQ(farm.full, 0);
    // The pieces for sale, close up in the shop, keep their full look.
    EXPECT_EQ(farm.otherFull, 3);
    EXPECT_EQ(farm.otherPlain, 0);
}

}  // namespace
