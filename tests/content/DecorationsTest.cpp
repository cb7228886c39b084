#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/DecorationTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

class DecorationsTest : public testing_support::WorldTest {
protected:
    DecorationsTest() { content::RegisterDecorationTemplates(*world); }

    // Where every drawn part of the tree is in the world, in tree order.
    static std::vector<engine::Matrix4x4> Poses(engine::GameObject* root) {
        std::vector<engine::Matrix4x4> poses;
        for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>())
            poses.push_back(r->transform()->localToWorldMatrix());
        return poses;
    }
    static bool Same(const std::vector<engine::Matrix4x4>& a,
                     const std::vector<engine::Matrix4x4>& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (int col = 0; col < 4; ++col) {
                for (int row = 0; row < 4; ++row) {
                    if (std::abs(a[i].m[col][row] - b[i].m[col][row]) > 1e-4f)
                        return false;
                }
            }
        }
        return true;
    }
};

TEST_F(DecorationsTest, EveryDecorationIsModelledAndAllButTheRockMoveOnTheirOwn) {
    struct Case {
        const char* name;
        bool moves;
    };
    const Case cases[] = {{"Sailboat", true},   {"FishingBoat", true}, {"RoundTree", true},
                          {"PineTree", true},   {"PalmTree", true},    {"Cloud", true},
                          {"GullFlight", true}, {"Buoy", true},        {"Rock", false}};
    for (const Case& c : cases) {
        engine::GameObject* root = world->Instantiate(c.name);
        ASSERT_NE(root, nullptr) << c.name;
        root->transform()->SetPosition({3.0f, 0.0f, 2.0f});
        std::vector<engine::MeshRenderer*> parts =
            root->GetComponentsInChildren<engine::MeshRenderer>();
        ASSERT_FALSE(parts.empty()) << c.name;
        for (engine::MeshRenderer* part : parts) {
            ASSERT_NE(part->mesh(), nullptr) << c.name;
            EXPECT_GT(part->mesh()->triangles.size(), 0u) << c.name;
        }
        Advance(6.5f);  // past every random start delay
        std::vector<engine::Matrix4x4> before = Poses(root);
        Advance(0.7f);
        EXPECT_EQ(!Same(before, Poses(root)), c.moves) << c.name;
        // Every motion stays close to where the decoration was put.
        EXPECT_LT((root->transform()->position() - engine::Vector3(3.0f, 0.0f, 2.0f)).magnitude(),
                  2.0f)
            << c.name;
        engine::Object::DestroyImmediate(root);
    }
}

}  // namespace
