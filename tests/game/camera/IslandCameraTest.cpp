/*
 * Checks how the camera's place and the active island act on each other in the island scene. Tests
 * that need a save or money write them before Load, because the scene starts from them. After that
 * a test either sets the camera's position directly or drags it with simulated touches, lets
 * frames run, and reads the outcome from the camera's transform and the state dump. Most steps
 * depend on StartPlay having come first, as the camera's movement does not change the active
 * island before play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/SimulatedInput.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraMovement.h"
#include "game/core/ActionManager.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/PrefManager.h"
#include "tests/game/grid/IslandScene.h"

using namespace tessel;
using island_test::Json;

namespace {

class IslandCameraTest : public island_test::IslandScene {
protected:
    static engine::Vector3 CameraAt() {
        return CameraMovement::Instance()->transform()->position();
    }
    static float IslandX(int island) {
        return ActionManager::GetPlayGridController.Ask(static_cast<IslandType>(island))
            ->transform()
            ->position()
            .x;
    }
    // Puts the camera over an island and lets the physics steps see it there.
    void MoveCameraOver(int island) {
        // Only x is replaced, so the height and depth the camera got while loading stay as they
        // are.
        engine::Vector3 at = CameraAt();
        at.x = IslandX(island);
        CameraMovement::Instance()->transform()->SetPosition(at);
        Frames(3);
    }
};

TEST_F(IslandCameraTest, AfterAReloadTheCameraStartsOverTheIslandActiveLast) {
    engine::Subscriptions subscriptions;
    SaveGame(SavedFarm(6, true));
    PrefManager::SetLastActiveIsland(1);
    std::vector<int> announced;
    // Subscribed before Load, so that whatever is announced while the scene is being built is
    // recorded too.
    subscriptions += ActionManager::OnActiveIslandChanged.Subscribe(
        nullptr, HandlerKey{1}, [&](PlayGridController* island) {
            announced.push_back(static_cast<int>(island->islandType));
        });
    Load();
    Json dump = Dump();
    EXPECT_EQ(dump["activeIsland"], 1);
    EXPECT_TRUE(IslandOf(dump, 0)["purchased"].get<bool>());
    EXPECT_TRUE(IslandOf(dump, 1)["active"].get<bool>());
    // The loop below would pass on an empty list, so at least one announcement is required first.
    // Several are accepted, as long as none of them names another island.
    ASSERT_FALSE(announced.empty());
    for (int island : announced)
        EXPECT_EQ(island, 1);
    EXPECT_EQ(ActionManager::GetPurchasedPlayGridControllers.Ask().size(), 2u);
    EXPECT_NEAR(CameraAt().x, IslandX(1), 1e-4f) << "same offset as over Island1";
    EXPECT_NEAR(CameraAt().y, 18.0f, 1e-4f);
    EXPECT_FALSE(dump["camera"]["moving"].get<bool>());
}

TEST_F(IslandCameraTest, TheActiveIslandFollowsTheCameraOnlyWhilePlaying) {
    SaveGame(SavedFarm(6, true));
    Load();
    MoveCameraOver(1);
    EXPECT_EQ(Dump()["activeIsland"], 0) << "not before the play button";
    // Goes back to Island1 before play begins, so that the next move is a fresh entry into
    // Island2's volume.
    MoveCameraOver(0);
    StartPlay();
    MoveCameraOver(1);
    EXPECT_EQ(Dump()["activeIsland"], 1);
    EXPECT_EQ(PrefManager::LastActiveIsland(), 1);
    EXPECT_EQ(ActionManager::ActivePlayGridController.Ask()->islandType, IslandType::Island2);
    // With no volume over the third island, the last entry still counts: the active island stays 1
    // and is not cleared.
    MoveCameraOver(2);
    EXPECT_EQ(Dump()["activeIsland"], 1) << "a locked island has no volume to enter";
}

TEST_F(IslandCameraTest, ATapThatPannedTheCameraBuysNothing) {
    PrefManager::SetMoney(60);
    Load();
    StartPlay();
    engine::Vector2 area = ScriptPoint(AreaOf(Dump(), 0, 2)["screen"]);
    float height = static_cast<float>(world->screen.height);
    // The dump's screen points measure y from the opposite edge to the input's, hence the
    // subtraction: on a screen 1000 high, 300 becomes 700.
    engine::SimulatedInput::Press({area.x, height - area.y});
    engine::SimulatedInput::MoveOverSeconds({area.x - 300.0f, height - area.y}, 0.3f);
    engine::SimulatedInput::Release();
    Advance(1.0f);
    Json dump = Dump();
    EXPECT_GT(std::abs(CameraAt().x), 0.5f) << "the finger panned the camera";
    EXPECT_EQ(StateOf(dump, 0, 2), "purchasable");
    EXPECT_EQ(dump["money"], 60);
    // No toast means the area did not refuse the purchase either: the touch was never taken as a
    // tap on it.
    EXPECT_EQ(dump["toasts"], Json::array());
}

TEST_F(IslandCameraTest, TheFingerPansOverTheOpenIslandsAndPeeksAtTheNextOne) {
    Load();
    StartPlay();
    float height = static_cast<float>(world->screen.height);
    auto swipe = [&](float fromX, float toX) {
        // The pan adds up over four swipes, each with a pause after it. The two seconds at the end
        // let the camera settle before its position is read.
        for (int i = 0; i < 4; ++i) {
            engine::SimulatedInput::Press({fromX, height * 0.5f});
            engine::SimulatedInput::MoveOverSeconds({toX, height * 0.5f}, 0.15f);
            engine::SimulatedInput::Release();
            Advance(0.6f);
        }
        Advance(2.0f);
    };
    swipe(1000.0f, 80.0f);
    float towardsIsland2 = CameraAt().x;
    EXPECT_GT(towardsIsland2, IslandX(0) + 5.0f) << "a look at the locked Island2";
    EXPECT_LT(towardsIsland2, IslandX(1)) << "but not over it";
    // Done twice because the camera starts from its look towards Island2 and has to cover that way
    // back before it can reach the far side.
    swipe(80.0f, 1000.0f);
    swipe(80.0f, 1000.0f);
    EXPECT_LT(CameraAt().x, IslandX(0)) << "over the far side of Island1";
    EXPECT_GE(CameraAt().x, IslandX(0) - 5.0f - 1e-3f) << "and no further";
}

TEST_F(IslandCameraTest, ANewIslandIsShownByAFlightOutAndBack) {
    SaveGame(SavedFarm(5, false));
    PrefManager::SetMoney(25000);
    Load();
    StartPlay();
    engine::Vector3 start = CameraAt();
    // Buying this area is what makes Island2 purchased, and that starts the flight.
    TapArea(0, 6);
    ASSERT_TRUE(IslandOf(Dump(), 1)["purchased"].get<bool>());
    EXPECT_TRUE(Dump()["camera"]["moving"].get<bool>());
    // From here the checks fall at 1.1, 3.3 and 4.5 seconds: arrived, still holding, and back
    // again.
    Advance(1.1f);
    EXPECT_NEAR(CameraAt().x, IslandX(1) + start.x, 1e-3f) << "over Island2";
    EXPECT_NEAR(CameraAt().y, start.y + 3.5f, 1e-3f) << "a little higher";
    Advance(2.2f);
    EXPECT_NEAR(CameraAt().x, IslandX(1) + start.x, 1e-3f) << "still looking";
    Advance(1.2f);
    EXPECT_NEAR(CameraAt().x, start.x, 1e-3f) << "back where it was";
    EXPECT_FALSE(Dump()["camera"]["moving"].get<bool>());
}

}  // namespace
