/*
 * Runs tween-driven decorations in a test world and compares their position or rotation at chosen
 * moments with values worked out by hand. Tests configure a controller through Make, let time pass
 * with Advance or SampleAt, then read the transform that the controller moves. The sampled times
 * count from the controller's creation, and the tolerances leave room for the size of a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/framework/TweenController.h"
#include "tests/support/TestWorld.h"

using namespace Velmora;

namespace {

class TweenControllerTest : public testing_support::WorldTest {
protected:
    // A decoration at (5, 0, 0) whose controller `setUp` configures before it starts.
    TweenController* Make(const std::function<void(TweenController&)>& setUp) {
        engine::GameObject* go = engine::GameObject::Create("Decoration");
        go->transform()->SetPosition({5.0f, 0.0f, 0.0f});
        // The component is added between BeginBuild and EndBuild so that its start waits for
        // setUp; otherwise the settings could arrive after the tween was made from the defaults.
        world->BeginBuild();
        auto* controller = go->AddComponent<TweenController>();
        setUp(*controller);
        world->EndBuild();
        return controller;
    }
    // The angle about `axis` of the object's local rotation, in -180..180.
    static float AngleAbout(const engine::Transform* t, int axis) {
        engine::Vector3 e = t->localEulerAngles();
        float a = axis == 0 ? e.x : axis == 1 ? e.y : e.z;
        // A swing to -20 may be reported as 340, which folds back to 340 - 360 = -20; exactly 180
        // stays 180.
        return a > 180.0f ? a - 360.0f : a;
    }
    // Samples `value` at each time (seconds from now), in order.
    std::vector<float> SampleAt(const std::vector<float>& times,
                                const std::function<float()>& value) {
        std::vector<float> out;
        float now = 0.0f;
        for (float t : times) {
            // Only the gap since the last sample is advanced: times {1, 2.5} advance 1 and then
            // 1.5. The list must therefore be ascending.
            Advance(t - now);
            now = t;
            out.push_back(value());
        }
        return out;
    }
    static void ExpectAllNear(const std::vector<float>& actual, const std::vector<float>& expected,
                              float tolerance) {
        // A size mismatch returns here, before the loop could index past the shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], tolerance) << "sample " << i;
    }
};

TEST_F(TweenControllerTest, ASymmetricMoveSwingsEvenlyAroundWhereItWasPlaced) {
    TweenController* c = Make([](TweenController& t) {
        t.type = MovementType::BasicMovement;
        t.movementDirection = MovementDirection::Left;
        t.movementRange = 1.0f;
        t.symmetrical = true;
        t.tweenTime = 1.0f;
    });
    engine::Transform* t = c->transform();
    std::vector<float> xs =
        SampleAt({0.02f, 0.5f, 1.0f, 1.5f, 2.0f, 4.5f}, [t] { return t->position().x; });
    // The placed x of 5 is the middle of the swing: 5 + 1 at the start, 5 - 1 after one tweenTime,
    // back at 6 after two. 4.5 s is two full cycles and half a leg, so 5 again.
    ExpectAllNear(xs, {6.0f, 5.0f, 4.0f, 5.0f, 6.0f, 5.0f}, 0.05f);
    EXPECT_FLOAT_EQ(t->position().y, 0.0f);
}

TEST_F(TweenControllerTest, ASteadySpinTurnsThirtyDegreesASecondAboutTheVerticalWithoutStopping) {
    TweenController* c = Make([](TweenController&) {});
    engine::Transform* t = c->transform();
    std::vector<float> ys = SampleAt({1.0f, 2.5f, 5.0f, 13.0f}, [t] { return AngleAbout(t, 1); });
    // At 30 degrees a second, 13 s makes 390 degrees, a full turn plus 30, so a spin that stopped
    // after one turn would fail the last sample.
    ExpectAllNear(ys, {30.0f, 75.0f, 150.0f, 30.0f}, 0.8f);
    EXPECT_NEAR(AngleAbout(t, 0), 0.0f, 0.01f);
}

TEST_F(TweenControllerTest, AnOscillationSwingsOutThenEitherSideForEver) {
    TweenController* c = Make([](TweenController& t) {
        t.type = MovementType::Oscillation;
        t.rotationAxis = RotationAxis::Z;
        t.maxDegree = 20.0f;
        t.tweenTime = 2.0f;
    });
    engine::Transform* t = c->transform();
    // Out to +20 in half the time, then to -20 and back over the full time each way.
    std::vector<float> zs =
        SampleAt({1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 7.0f}, [t] { return AngleAbout(t, 2); });
    // After the one-second lead-out each 40-degree leg takes 2 s, which puts the +20 peaks at 1
    // and 5 s and the -20 ones at 3 and 7 s.
    ExpectAllNear(zs, {20.0f, 0.0f, -20.0f, 0.0f, 20.0f, -20.0f}, 1.0f);
}

TEST_F(TweenControllerTest, ASliceSwingsOutToItsAngleAndBack) {
    TweenController* c = Make([](TweenController& t) {
        t.type = MovementType::Slice;
        t.rotationAxis = RotationAxis::X;
        t.maxDegree = 60.0f;
        t.tweenTime = 0.5f;
        t.ease = engine::Ease::InOutSine;
    });
    engine::Transform* t = c->transform();
    std::vector<float> xs = SampleAt({0.25f, 0.5f, 1.0f, 1.5f}, [t] { return AngleAbout(t, 0); });
    // InOutSine is at half its span at half its time, hence 30 at 0.25 s. It is also steepest
    // there, so one frame shifts the angle most and the tolerance is wider.
    ExpectAllNear(xs, {30.0f, 60.0f, 0.0f, 60.0f}, 2.5f);
}

TEST_F(TweenControllerTest, TheMotionKeepsItsPaceWhenTheGameSlowsDown) {
    TweenController* c = Make([](TweenController&) {});
    engine::Time::SetTimeScale(0.5f);
    Advance(2.0f);
    // Two seconds at 30 degrees a second give 60; a tween running on scaled time would have
    // reached only 30.
    EXPECT_NEAR(AngleAbout(c->transform(), 1), 60.0f, 1.0f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TweenControllerTest, ARandomDelayFallsWithinItsLimitsAndAFixedOneReplacesIt) {
    // A fixed seed makes the five drawn delays the same on every run.
    engine::Random::InitState(7);
    for (int i = 0; i < 5; ++i) {
        TweenController* c = Make([](TweenController& t) {
            t.randomDelay = true;
            t.randomDelayLimits = {0.5f, 1.5f};
        });
        Frames(1);
        EXPECT_GE(c->delay, 0.5f);
        EXPECT_LE(c->delay, 1.5f);
    }

    TweenController* fixed = Make([](TweenController& t) {
        t.randomDelay = true;
        t.randomDelayLimits = {0.5f, 1.5f};
        t.SetDelayTime(2.0f);
    });
    Advance(1.9f);
    EXPECT_NEAR(AngleAbout(fixed->transform(), 1), 0.0f, 0.01f) << "still waiting";
    Advance(1.1f);
    // 1.9 + 1.1 = 3 s have passed, of which 2 were the delay, leaving one second of spin.
    EXPECT_NEAR(AngleAbout(fixed->transform(), 1), 30.0f, 1.0f);
    EXPECT_FLOAT_EQ(fixed->delay, 2.0f);

    fixed->KillTweens();
    float stopped = AngleAbout(fixed->transform(), 1);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(AngleAbout(fixed->transform(), 1), stopped);
}

}  // namespace
