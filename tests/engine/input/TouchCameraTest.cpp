#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/SimulatedInput.h"
#include "engine/input/TouchCamera.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class TouchCameraTest : public testing_support::WorldTest {
protected:
    TouchCameraTest() {
        GameObject* go = GameObject::Create("camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(start);
        go->transform()->LookAt({0, 0, 0});
        camera = go->AddComponent<Camera>();
        pan = go->AddComponent<TouchCamera>();
    }
    Vector3 position() const { return camera->transform()->position(); }
    // Drags from one screen point to another over `frames` frames and lifts.
    void Drag(Vector2 from, Vector2 to, int frames) {
        SimulatedInput::Press(from);
        SimulatedInput::Move(to, frames);
        SimulatedInput::Release();
        Frames(frames + 2);
    }

    const Vector3 start{0, 10, -10};
    Camera* camera = nullptr;
    TouchCamera* pan = nullptr;
};

TEST_F(TouchCameraTest, GroundUnderTheFingerFollowsIt) {
    pan->inertia = false;
    Vector2 from{540, 700}, to{300, 1200};
    Ray ray = camera->ScreenPointToRay(Vector3(from));
    Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
    Drag(from, to, 10);
    Vector3 seen = camera->WorldToScreenPoint(ground);
    EXPECT_NEAR(seen.x, to.x, 0.5f);
    EXPECT_NEAR(seen.y, to.y, 0.5f);
    EXPECT_NEAR(position().y, start.y, 1e-4f);  // panning stays level
    Vector3 settled = position();
    Frames(30);
    EXPECT_EQ(position(), settled);
}

TEST_F(TouchCameraTest, GlidesOnAfterAFlickAndComesToRest) {
    Drag({540, 900}, {740, 900}, 4);  // finger moves right: the camera goes left
    Vector3 released = position();
    EXPECT_LT(released.x, start.x);
    Frames(10);
    Vector3 gliding = position();
    EXPECT_LT(gliding.x, released.x);
    Frames(300);
    Vector3 rest = position();
    Frames(10);
    EXPECT_NEAR(position().x, rest.x, 1e-3f);
    EXPECT_LT(rest.x, gliding.x);
    // A finger going down catches the glide at once.
    Drag({540, 900}, {900, 900}, 2);
    SimulatedInput::Press({100, 100});
    Frames(2);
    Vector3 caught = position();
    Frames(5);
    EXPECT_EQ(position(), caught);
}

TEST_F(TouchCameraTest, StaysInsideItsBounds) {
    pan->useBounds = true;
    pan->bounds = Bounds({0, 10, -10}, {8, 0, 6});  // x -4..4, z -13..-7
    Drag({540, 900}, {1080, 900}, 20);
    EXPECT_NEAR(position().x, -4.0f, 1e-4f);
    Drag({540, 300}, {540, 1900}, 20);  // finger up the screen: the camera backs off
    EXPECT_NEAR(position().z, -13.0f, 1e-4f);
    Frames(60);
    Vector3 p = position();
    EXPECT_GE(p.x, -4.0f);
    EXPECT_LE(p.x, 4.0f);
    EXPECT_GE(p.z, -13.0f);
    EXPECT_LE(p.z, -7.0f);
    EXPECT_NEAR(p.y, 10.0f, 1e-4f);
}

TEST_F(TouchCameraTest, SwitchedOffItNeitherPansNorGlides) {
    Drag({540, 900}, {740, 900}, 4);
    pan->SetEnabled(false);
    Vector3 stopped = position();
    Frames(10);
    EXPECT_EQ(position(), stopped);
    Drag({540, 900}, {100, 500}, 10);
    EXPECT_EQ(position(), stopped);

    // Switched back on in the middle of a drag it pans from there on, without a jump.
    pan->inertia = false;
    SimulatedInput::Press({540, 900});
    SimulatedInput::Move({540, 1400}, 10);
    Frames(6);
    EXPECT_EQ(position(), stopped);
    pan->SetEnabled(true);
    Frames(1);
    float oneFrame = (position() - stopped).magnitude();
    EXPECT_GT(oneFrame, 0.0f);
    EXPECT_LT(oneFrame, 1.0f);
}

// The game's camera rule: a finger that goes down on a pressable object switches panning off
// until it lifts.
TEST_F(TouchCameraTest, FingerEventsCanHoldPanningForOneTouch) {
    auto* touch = camera->gameObject()->AddComponent<TouchInput>();
    bool onPressable = true;
    touch->onFingerDown.Add([&](const Finger&) {
        if (onPressable)
            pan->SetEnabled(false);
    });
    touch->onFingerUp.Add([&](const Finger&) { pan->SetEnabled(true); });
    Drag({540, 900}, {900, 900}, 10);
    EXPECT_EQ(position(), start);
    EXPECT_TRUE(pan->enabled());
    onPressable = false;
    Drag({540, 900}, {900, 900}, 10);
    EXPECT_NE(position(), start);
}

}  // namespace
