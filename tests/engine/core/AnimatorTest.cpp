/*
 * Samples keyframe tracks directly, then drives a small state machine through simulated frames to
 * check looping, blending, triggers, unscaled time and error reports. The fixture builds one
 * hierarchy with three states, and the tests step the world and read back the transforms that the
 * clips write. A parameter change acts when the animator next runs, so a frame passes between
 * setting one and reading the state. A callback collects the entered states, which shows the path
 * taken and not just where it ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::ExpectNear;

namespace {

TEST(AnimationTrackTest, KeysAreHeldOutsideAndEasedOrStraightBetween) {
    AnimationTrack track{"",
                         AnimatedProperty::LocalPosition,
                         {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}, {3.0f, {2, 4, 0}}}};
    // Without smoothing, 0.5 is halfway through the first segment, so x is 1, and 2.0 is halfway
    // through the two-second segment from y 0 to 4, so y is 2. Times before the first key or after
    // the last return that key's value.
    track.smooth = false;
    ExpectNear(track.Sample(-1.0f), {0, 0, 0});
    ExpectNear(track.Sample(0.5f), {1, 0, 0});
    ExpectNear(track.Sample(2.0f), {2, 2, 0});
    ExpectNear(track.Sample(9.0f), {2, 4, 0});
    track.smooth = true;
    // The eased share is 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the distance 2. At the midpoint
    // the curve gives exactly one half, so the next result equals the straight one.
    ExpectNear(track.Sample(0.25f), {2.0f * 0.15625f, 0, 0});  // 3t² - 2t³ at a quarter
    ExpectNear(track.Sample(0.5f), {1, 0, 0});
    EXPECT_EQ(AnimationTrack{}.Sample(1.0f), Vector3::zero()) << "no keys: nothing moves";
}

// A body that stands (bobbing its head) or runs (swinging its arm), switched by "Mode".
class AnimatorTest : public testing_support::WorldTest {
protected:
    AnimatorTest() {
        // States, parameters and the callback are all set up inside the build, before any frame
        // runs, so even the entry into the first state is recorded.
        world->BeginBuild();
        GameObject* body = GameObject::Create("Body");
        GameObject* head = GameObject::Create("Head", body->transform());
        arm = GameObject::Create("Arm", head->transform())->transform();
        animator = body->AddComponent<Animator>();
        // A clip starts with its length in seconds and whether it loops; the tracks follow.
        AnimationClip stand{2.0f, true, {}};
        stand.tracks.push_back({"Head",
                                AnimatedProperty::LocalPosition,
                                {{0.0f, {0, 1, 0}}, {1.0f, {0, 1.5f, 0}}, {2.0f, {0, 1, 0}}},
                                false});
        AnimationClip run{1.0f, true, {}};
        // Track paths start from the animator's own object: "Head/Arm" goes two levels down, and
        // the empty path used by the wave clip animates the body itself.
        run.tracks.push_back({"Head/Arm",
                              AnimatedProperty::LocalEulerAngles,
                              {{0.0f, {-40, 0, 0}}, {0.5f, {40, 0, 0}}, {1.0f, {-40, 0, 0}}},
                              false});
        AnimationClip wave{0.5f, false, {}};
        wave.tracks.push_back(
            {"", AnimatedProperty::LocalScale, {{0.0f, {1, 1, 1}}, {0.5f, {2, 2, 2}}}, false});
        animator->AddState("Stand", stand);
        animator->AddState("Run", run);
        animator->AddState("Wave", wave);
        animator->AddParameter("Mode", AnimatorParameterType::Int);
        animator->AddParameter("Wave", AnimatorParameterType::Trigger);
        // An empty source lets the transition fire whichever state is playing. The -1 means no
        // exit time, so the condition alone decides, and the last number is the blend length in
        // seconds. Mode stays 1 while Run plays, so the machine must not enter Run again on each
        // frame.
        animator->AddTransition({"", "Run", {{"Mode", AnimatorConditionMode::Equals, 1}}, -1, 0});
        animator->AddTransition(
            {"Run", "Stand", {{"Mode", AnimatorConditionMode::Equals, 0}}, -1, 0.5f});
        animator->AddTransition({"", "Wave", {{"Wave", AnimatorConditionMode::If, 0}}, -1, 0});
        // With no condition, the exit time alone decides: 1.0 is one whole pass of the clip, so
        // Wave leaves after its 0.5 seconds.
        animator->AddTransition({"Wave", "Stand", {}, 1.0f, 0});
        animator->onStateEntered = [this](const std::string& state) { entered.push_back(state); };
        world->EndBuild();
        headTransform = head->transform();
    }

    Animator* animator = nullptr;
    Transform* headTransform = nullptr;
    Transform* arm = nullptr;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, TheFirstStatePlaysAndLoopsFromTheStart) {
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Stand");
    EXPECT_EQ(entered, std::vector<std::string>{"Stand"});
    Advance(0.5f);
    EXPECT_NEAR(headTransform->localPosition().y, 1.25f, 0.02f);
    Advance(2.0f);  // a whole loop later, the same place
    EXPECT_NEAR(headTransform->localPosition().y, 1.25f, 0.02f);
    // Normalized time keeps counting across loops: about 2.5 seconds of a 2-second clip is 1.25.
    // That it equals the head's height is a coincidence.
    EXPECT_NEAR(animator->normalizedTime(), 1.25f, 0.01f);
}

TEST_F(AnimatorTest, AnIntegerSwitchesStatesAndTheNewStateBlendsIn) {
    Frames(1);
    animator->SetInteger("Mode", 1);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Run");
    // Angles read back between 0 and 360, so the key at -40 appears as 320.
    ExpectNear(arm->localEulerAngles(), {320, 0, 0}, 0.01f);  // -40, at once without a blend
    Advance(0.25f);
    // The swing from -40 to 40 takes 0.5 seconds, so it passes 0 after a quarter of a second.
    EXPECT_NEAR(arm->localEulerAngles().x, 0.0f, 1.0f);
    Frames(10);
    EXPECT_EQ(entered, (std::vector<std::string>{"Stand", "Run"})) << "no re-entry while held";

    animator->SetInteger("Mode", 0);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Stand");
    float startY = headTransform->localPosition().y;
    Advance(0.25f);
    float halfway = headTransform->localPosition().y;
    EXPECT_GT(halfway, startY);
    // After 0.25 seconds the clip alone would put the head at 1 + 0.25 * 0.5 = 1.125. The
    // 0.5-second blend is only half done and the old pose is near 1, so the mixed height must stay
    // below that.
    EXPECT_LT(halfway, 1.125f) << "half a blend: between the old pose and the clip";
}

TEST_F(AnimatorTest, ATriggerIsUsedOnceAndAOneShotLeavesAtItsEnd) {
    Frames(1);
    animator->SetTrigger("Wave");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Wave");
    EXPECT_FALSE(animator->GetBool("Wave")) << "the trigger is used up";
    // The first 0.3 seconds fall short of the clip's 0.5; the second 0.3 pass its end.
    Advance(0.3f);
    EXPECT_EQ(animator->currentState(), "Wave");
    Advance(0.3f);
    EXPECT_EQ(animator->currentState(), "Stand");
    // The one-shot held its end; the standing clip does not touch the scale.
    ExpectNear(animator->transform()->localScale(), {2, 2, 2});
    EXPECT_EQ(entered, (std::vector<std::string>{"Stand", "Wave", "Stand"}));
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    Frames(1);
    Time::SetTimeScale(0.0f);
    float before = headTransform->localPosition().y;
    Advance(0.5f);
    EXPECT_FLOAT_EQ(headTransform->localPosition().y, before) << "game time stands still";
    // The clip picks up where it stood: half a second at 0.5 units per second raises the head by
    // 0.25.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Advance(0.5f);
    EXPECT_NEAR(headTransform->localPosition().y, before + 0.25f, 0.02f);
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreReportedAndIgnored) {
    std::vector<std::string> lines;
    engine::Debug::Sink previous = engine::Debug::SetSink(
        [&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Frames(1);
    animator->SetInteger("Speed", 3);
    animator->SetFloat("Mode", 1.0f);  // Mode is an integer
    animator->Play("Fly");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Stand");
    EXPECT_EQ(animator->GetInteger("Mode"), 0);
    // The sink refers to the local vector, so it is replaced before the ASSERT below, which can
    // return from the test early.
    engine::Debug::SetSink(std::move(previous));
    // One line for each bad call: an unknown name, a float given to an integer parameter, and an
    // unknown state.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("'Speed'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("'Fly'"), std::string::npos) << lines[2];
}

}  // namespace
