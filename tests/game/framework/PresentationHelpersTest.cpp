#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/core/ActionManager.h"
#include "game/framework/DrawManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerMovementController.h"
#include "game/framework/PlayerMovementSettings.h"
#include "game/scene/ObjectManager.h"
#include "tests/support/TestWorld.h"

using namespace Velmora;
using engine::SimulatedInput;
using engine::Vector3;

namespace {

class PresentationHelpersTest : public testing_support::WorldTest {
protected:
    ~PresentationHelpersTest() override {
        SimulatedInput::Clear();
        world.reset();
    }
    // An orthographic camera looking down the z axis from z = -10, 10 units tall.
    engine::Camera* MakeOrthoCamera() {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        auto* camera = go->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        go->transform()->SetPosition({0, 0, -10});
        return camera;
    }
    static void StartPlay() { GameManager::Instance()->GameStart.Raise(); }
};

TEST_F(PresentationHelpersTest, TheMoverStandsUntilPlayThenRunsAndFollowsTheDrag) {
    engine::Camera* camera = MakeOrthoCamera();
    PlayerMovementSettings settings;
    settings.forwardSpeed = 4.0f;
    settings.sensitivity = 2.0f;
    settings.horizontalBounds = {-3.0f, 3.0f};
    world->BeginBuild();
    engine::GameObject::Create("ObjectManager")
        ->AddComponent<tessel::ObjectManager>()
        ->OrthoCamera = camera;
    engine::GameObject* runner = engine::GameObject::Create("Runner");
    auto* body = runner->AddComponent<engine::Rigidbody>();
    auto* mover = runner->AddComponent<PlayerMovementController>();
    mover->settings = &settings;
    world->EndBuild();

    body->velocity = {0, -1.0f, 7.0f};
    Advance(0.5f);
    EXPECT_EQ(body->velocity, Vector3(0, -1.0f, 0)) << "standing before play, falling kept";
    body->velocity = Vector3::zero();

    StartPlay();
    SimulatedInput::PressAt({0, 0, 0}, camera);
    SimulatedInput::MoveTo({1, 0, 0}, 10, camera);
    Advance(0.4f);
    EXPECT_GT(body->velocity.x, 0.1f) << "a drag to the right steers right";
    EXPECT_FLOAT_EQ(body->velocity.z, 4.0f);
    EXPECT_GT(runner->transform()->position().z, 0.5f);

    SimulatedInput::Key("t");
    Advance(0.1f);
    EXPECT_TRUE(mover->fastMode);
    EXPECT_FLOAT_EQ(body->velocity.z, 12.0f);

    SimulatedInput::Release();
    Advance(0.1f);
    EXPECT_EQ(mover->diff, Vector3::zero());
    EXPECT_FLOAT_EQ(body->velocity.x, 0.0f);

    runner->transform()->SetPosition({9.0f, 0, runner->transform()->position().z});
    Frames(1);
    EXPECT_LE(runner->transform()->position().x, 3.0f + 0.3f) << "held within its bounds";
}

TEST_F(PresentationHelpersTest, ADrawnStrokeCollectsSpacedPointsOnTheSurfaceAndClearsOnRelease) {
    engine::Camera* camera = MakeOrthoCamera();
    world->BeginBuild();
    engine::GameObject* board = engine::GameObject::Create("Board");
    board->AddComponent<engine::BoxCollider>()->SetSize({20, 20, 0.1f});
    auto* line = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    auto* draw = engine::GameObject::Create("DrawManager")->AddComponent<DrawManager>();
    draw->line = line;
    draw->sensitivity = 0.5f;
    world->EndBuild();
    ASSERT_EQ(DrawManager::Instance(), draw);
    EXPECT_TRUE(draw->CanDraw());

    SimulatedInput::PressAt({-2, 0, 0}, camera);
    SimulatedInput::MoveTo({2, 0, 0}, 40, camera);
    Advance(0.8f);
    ASSERT_GE(draw->Points().size(), 5u);
    EXPECT_LE(draw->Points().size(), 10u) << "points closer than the spacing are skipped";
    for (std::size_t i = 1; i < draw->Points().size(); ++i)
        EXPECT_GE(Vector3::Distance(draw->Points()[i], draw->Points()[i - 1]), 0.5f - 1e-4f);
    EXPECT_EQ(line->positionCount(), static_cast<int>(draw->Points().size()));
    EXPECT_NEAR(draw->Points().front().x, -2.0f, 0.05f);
    Frames(1);
    EXPECT_NEAR(line->material()->GetTextureScale("_MainTex").x, 4.0f / 5.0f, 0.15f);

    SimulatedInput::Release();
    Frames(3);
    EXPECT_TRUE(draw->Points().empty());
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_FALSE(draw->drawStart);

    draw->SetCanDraw(false);
    SimulatedInput::PressAt({0, 0, 0}, camera);
    Frames(3);
    EXPECT_TRUE(draw->Points().empty()) << "nothing is drawn while drawing is not allowed";
}

}  // namespace
