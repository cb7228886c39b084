/*
 * Loads the main scene and checks its way through waiting, playing and restarting. The fixture
 * loads the scene before every test, so each one begins in the waiting state. A tap is fed in as
 * simulated input and takes effect in the frames run after it. The results are read from the
 * GameManager and from whether a PlayButton can still be found in the world.
 */
#include <gtest/gtest.h>

#include "content/MainScene.h"
#include "engine/core/GameObject.h"
#include "engine/input/SimulatedInput.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/VelmoraManagers.h"
#include "game/scene/ObjectManager.h"
#include "game/scene/PlayButton.h"
#include "tests/support/MainScene.h"

using namespace tessel;
using Velmora::GameManager;
using Velmora::VelmoraManagers;

namespace {

class MainSceneTest : public testing_support::MainSceneTest {
protected:
    MainSceneTest() { Load(); }
};

TEST_F(MainSceneTest, LoadingWakesTheFrameworkAndWaitsForPlay) {
    VelmoraManagers* root = VelmoraManagers::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->gameObject()->hidden());
    EXPECT_NE(root->AudioManager(), nullptr);
    EXPECT_NE(root->ColorManager(), nullptr);
    EXPECT_NE(root->DataManager(), nullptr);
    EXPECT_NE(root->LevelManager(), nullptr);
    EXPECT_NE(root->ParticleManager(), nullptr);
    EXPECT_NE(root->PrefabManager(), nullptr);
    EXPECT_NE(root->SpriteManager(), nullptr);
    EXPECT_NE(root->SystemControlManager(), nullptr);
    EXPECT_NE(root->MaterialManager(), nullptr);
    EXPECT_NE(ObjectManager::Instance(), nullptr);

    // Lets frames pass without any input, to show that play does not begin by itself.
    Frames(3);
    EXPECT_FALSE(GameManager::Instance()->IsGameStarted);
    ASSERT_NE(world->FindObjectOfType<PlayButton>(), nullptr);
}

TEST_F(MainSceneTest, ATapAnywhereStartsPlay) {
    engine::Subscriptions subscriptions;
    int started = 0;
    // Subscribed before the first tap and kept until the end, so that a second start would be
    // counted as well.
    subscriptions +=
        GameManager::Instance()->GameStart.Subscribe(nullptr, HandlerKey{1}, [&] { ++started; });
    // Near a corner, far from the middle of the screen.
    engine::SimulatedInput::Tap({30.0f, 40.0f});
    Frames(3);
    EXPECT_TRUE(GameManager::Instance()->IsGameStarted);
    EXPECT_EQ(world->FindObjectOfType<PlayButton>(), nullptr) << "hidden once pressed";
    // Tapped somewhere else on purpose: the button covered the whole screen, so any point it still
    // reacted to would raise the count to 2.
    engine::SimulatedInput::Tap({500.0f, 900.0f});
    Frames(3);
    EXPECT_EQ(started, 1) << "a hidden play button takes no further taps";
}

TEST_F(MainSceneTest, ARestartBuildsTheSceneAgainWaitingForPlay) {
    StartPlaying();
    ASSERT_TRUE(GameManager::Instance()->IsGameStarted);
    GameManager::Instance()->RestartLevel();
    // The rebuilt scene is checked one frame after the request.
    Frames(1);
    EXPECT_FALSE(GameManager::Instance()->IsGameStarted);
    // A pressed button can no longer be found, so finding one means the scene was built anew.
    EXPECT_NE(world->FindObjectOfType<PlayButton>(), nullptr);
    EXPECT_NE(VelmoraManagers::Instance()->LevelManager(), nullptr)
        << "the manager assets outlive the scene";
}

}  // namespace
