/*
 * Checks the scenery twice: as single templates in a bare test world, and as placed in the loaded
 * Main scene. Motion is judged by comparing the world matrices of the drawn parts before and after
 * some simulated time, so movement anywhere in the tree counts. The scene tests follow the boat's
 * animator from waiting to under way, and measure each child of Decorations against the hexagon of
 * its nearest island.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/DecorationTemplates.h"
#include "content/IslandContent.h"
#include "content/IslandTable.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerAnimatorController.h"
#include "tests/support/MainScene.h"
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
    // Matrices are paired by index, so both lists should come from the same tree; a part gained or
    // lost counts as a change. Position, rotation and scale are all in the matrix, and a
    // difference up to 0.0001 in an element passes as rounding.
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
        // About 3.6 units from the origin, so a motion that moved the root back around the origin
        // would break the 2 unit limit below.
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
        // Compares two truth values, so the rock fails if it moves just as the others fail if they
        // stay still.
        EXPECT_EQ(!Same(before, Poses(root)), c.moves) << c.name;
        // Every motion stays close to where the decoration was put.
        EXPECT_LT((root->transform()->position() - engine::Vector3(3.0f, 0.0f, 2.0f)).magnitude(),
                  2.0f)
            << c.name;
        // Removed at once, so the next decoration is tested without this one in the world.
        engine::Object::DestroyImmediate(root);
    }
}

}  // namespace

namespace {

class MainSceneDecorationsTest : public testing_support::MainSceneTest {
protected:
    MainSceneDecorationsTest() { Load(); }
};

TEST_F(MainSceneDecorationsTest, TheMooredBoatSetsOffWhenPlayBegins) {
    auto* boat = world->FindObjectOfType<Velmora::PlayerAnimatorController>();
    ASSERT_NE(boat, nullptr);
    engine::Animator* animator = boat->animator.get();
    ASSERT_NE(animator, nullptr);
    std::vector<std::string> entered;
    // The callback writes to a local list, so it is valid only while this test body runs. Set
    // before play starts, it misses no state entered from then on.
    animator->onStateEntered = [&entered](const std::string& state) { entered.push_back(state); };
    Advance(2.0f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(animator->GetInteger("AnimMode"), 0);
    // Taken after the idle wait, so the distance below counts only travel after the start of play.
    engine::Vector3 moored = animator->transform()->position();

    StartPlaying();
    EXPECT_EQ(animator->currentState(), "Running");
    EXPECT_EQ(animator->GetInteger("AnimMode"), 1);
    Advance(4.0f);
    EXPECT_GT((animator->transform()->position() - moored).magnitude(), 1.0f) << "under way";

    // Another start of play changes nothing: the boat keeps its course.
    float along = animator->normalizedTime();
    Velmora::GameManager::Instance()->GameStart.Raise();
    Frames(2);
    // The single entry is from StartPlaying. A restart would add a second Running, and would also
    // send the normalized time back towards zero.
    EXPECT_EQ(entered, std::vector<std::string>{"Running"});
    EXPECT_GT(animator->normalizedTime(), along);
}

}  // namespace

namespace {

// How far out a point lies in the islands' hexagonal measure: the corner radius of the
// hexagon (corners along x) whose boundary it is on.
float HexRadius(engine::Vector3 fromCentre) {
    float largest = 0.0f;
    for (int i = 0; i < 6; ++i) {
        float bearing = static_cast<float>(i) * 3.14159265f / 3.0f;  // edge middles
        // The distance along this edge's outward direction; the largest of the six belongs to the
        // edge the point lies behind or beyond.
        float along = fromCentre.x * std::sin(bearing) + fromCentre.z * std::cos(bearing);
        largest = std::max(largest, along);
    }
    // Turns the distance to an edge middle into a corner radius by dividing by cos 30°, about
    // 0.866. The point (1, 0, 0) measures 0.866 along its nearest edges and so gives 1.
    return largest / std::cos(3.14159265f / 6.0f);
}

TEST_F(MainSceneDecorationsTest, EveryIslandIsDecoratedAndNothingStandsOnACellOrBeforeTheFarm) {
    engine::GameObject* decorations = world->Find("Decorations");
    ASSERT_NE(decorations, nullptr);
    const int islands = content::IslandTable::kIslandCount;
    std::vector<int> perIsland(islands, 0);
    for (engine::Transform* child : decorations->transform()->children()) {
        engine::Vector3 p = child->position();
        // Islands stand in a row along x, so rounding x over the spacing gives the nearest index;
        // the clamp keeps scenery beyond either end with the last island there.
        int nearest = static_cast<int>(std::lround(p.x / content::IslandTable::kSpacing));
        nearest = std::clamp(nearest, 0, islands - 1);
        engine::Vector3 fromCentre =
            p - engine::Vector3(content::IslandContent::IslandX(nearest), 0, 0);
        ++perIsland[static_cast<std::size_t>(nearest)];
        // The ring count serves as the hexagon's corner radius: with 8 rings, a decoration has to
        // lie beyond 8.3. Height is left out.
        EXPECT_GT(HexRadius({fromCentre.x, 0, fromCentre.z}),
                  static_cast<float>(content::IslandTable::kRings) + 0.3f)
            << child->gameObject()->name() << " at " << p.x << ", " << p.z;
        EXPECT_GT(fromCentre.z, -0.5f)
            << child->gameObject()->name() << " stands between the camera and the farm";
    }
    for (int island = 0; island < islands; ++island)
        EXPECT_GE(perIsland[static_cast<std::size_t>(island)], 12) << "island " << island + 1;
}

}  // namespace
