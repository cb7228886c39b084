/*
 * Drives tweens through the test world's clock and checks the animated value, the order of
 * callbacks and what handles and ids still find afterwards. Most tests animate a Holder's float
 * through the getter and setter given by Value, or move a Transform, then advance time and compare
 * with numbers worked out from the linear ease. Record hooks callbacks that append to a log, so a
 * test can demand an exact sequence such as step, complete, kill. Fixtures derived from TweenTest
 * run one body over a table of loop types, kill modes, start modes, clocks or default eases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A value to animate, owned by a scene object.
class Holder : public Behaviour {
public:
    float value = 0.0f;
};

// Runs an action once, from its Update (after the frame's physics steps).
class RunOnce : public Behaviour {
public:
    std::function<void()> action;
    void Update() override {
        if (!action)
            return;
        // The action is taken out and the member cleared before the call, so it cannot run a
        // second time. The explicit null matters because a moved-from std::function is left in an
        // unspecified state, and the test at the top of Update relies on it being empty.
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

class TweenTest : public testing_support::WorldTest {
protected:
    Holder* MakeHolder() { return GameObject::Create("holder")->AddComponent<Holder>(); }

    // Linear easing keeps expected values simple: start + (target - start) * elapsed / duration,
    // so 0 to 1 over 1 s reads 0.25 after 0.25 s. Both lambdas hold the raw Holder pointer.
    static Tween Value(Holder* h, float target, float duration) {
        return Tweens::To(
                   h, [h] { return h->value; }, [h](float v) { h->value = v; }, target, duration)
            .SetEase(Ease::Linear);
    }

    // Callbacks append their names to `log`.
    static Tween& Record(Tween& t, std::vector<std::string>& log) {
        // The hooks keep a reference to `log`, so it has to be alive whenever one of them runs.
        // The tween is changed through its handle, which lets callers go on using the one they
        // passed in.
        return t.OnStepComplete([&log] { log.push_back("step"); })
            .OnComplete([&log] { log.push_back("complete"); })
            .OnKill([&log] { log.push_back("kill"); });
    }
};

TEST_F(TweenTest, MoveReachesItsTargetExactlyThenCompletesAndEnds) {
    Transform* t = GameObject::Create("mover")->transform();
    std::vector<std::string> log;
    int updates = 0;
    Tween tween =
        Tweens::LocalMove(t, {1, 2, 3}, 0.5f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
    Record(tween, log);

    Advance(0.25f);
    // Halfway through 0.5 s, y is half of its target 2.
    EXPECT_NEAR(t->localPosition().y, 1.0f, 1e-3f);
    EXPECT_TRUE(log.empty());
    // 0.55 s in total passes the 0.5 s end, so the last update has to land on the target instead
    // of overshooting it.
    Advance(0.3f);
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"step", "complete", "kill"}));
    EXPECT_GT(updates, 0);
    EXPECT_FALSE(tween.IsActive());
}

struct LoopCase {
    LoopType type;
    float at1_25;  // value 1.25 s into three loops of 0 -> 1 over 1 s
    float final;
};

class TweenLoopTest : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ThreeLoopsFollowTheirLoopType) {
    const LoopCase& c = GetParam();
    Holder* h = MakeHolder();
    std::vector<std::string> log;
    Tween tween = Value(h, 1.0f, 1.0f).SetLoops(3, c.type);
    Record(tween, log);

    Advance(1.25f);
    EXPECT_NEAR(h->value, c.at1_25, 1e-3f);
    EXPECT_EQ(log, std::vector<std::string>{"step"});
    // 3.25 s in total is past the three loops of 1 s. The last loop still reports its own step
    // before the tween completes.
    Advance(2.0f);
    EXPECT_FLOAT_EQ(h->value, c.final);
    EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "step", "complete", "kill"}));
}

// After 1.25 s one loop is done and the second is a quarter through: Restart is at 0.25 again,
// Yoyo runs back from 1 to 0.75, Incremental has added a quarter to the first loop's 1. After
// three loops Yoyo ends on a forward pass at 1, and Incremental has added 1 three times.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoopTest,
                         testing::Values(LoopCase{LoopType::Restart, 0.25f, 1.0f},
                                         LoopCase{LoopType::Yoyo, 0.75f, 1.0f},
                                         LoopCase{LoopType::Incremental, 1.25f, 3.0f}));

TEST_F(TweenTest, EvenYoyoEndsWhereItStartedAndEndlessLoopsNeverComplete) {
    Holder* a = MakeHolder();
    Holder* b = MakeHolder();
    bool endlessCompleted = false;
    // Two loops of 0.25 s go 0 to 1 and back to 0, all within the first half second.
    Value(a, 1.0f, 0.25f).SetLoops(2, LoopType::Yoyo);
    // A loop count of -1 means no end, so neither completion nor deactivation may come however
    // long the test runs.
    Tween endless = Value(b, 1.0f, 0.25f).SetLoops(-1, LoopType::Incremental).OnComplete([&] {
        endlessCompleted = true;
    });
    Advance(10.1f);
    EXPECT_FLOAT_EQ(a->value, 0.0f);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_FALSE(endlessCompleted);
    // 10.1 s / 0.25 s is 40.4 loops, and each incremental loop adds 1.
    EXPECT_NEAR(b->value, 40.4f, 0.05f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreReadWhenItEnds) {
    Holder* h = MakeHolder();
    Value(h, 1.0f, 1.0f).SetDelay(0.5f);
    Advance(0.4f);
    h->value = 0.5f;  // moved meanwhile: the tween starts from here
    EXPECT_FLOAT_EQ(h->value, 0.5f);
    Advance(0.6f);
    // At 1.0 s the delay has been over for 0.5 s, so the value is halfway from 0.5 to 1, which is
    // 0.75. A start read when the tween was made would give 0.5 instead.
    EXPECT_NEAR(h->value, 0.5f + 0.5f * 0.5f, 0.02f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(h->value, 1.0f);
}

// `value` is compared only in the completing case; a plain kill is checked against the value the
// tween had reached.
struct KillCase {
    bool complete;
    float value;
    std::vector<std::string> log;
};

class TweenKillTest : public TweenTest, public testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillByIdRunsTheRightCallbacks) {
    const KillCase& c = GetParam();
    Holder* byNumber = MakeHolder();
    Holder* byText = MakeHolder();
    Holder* other = MakeHolder();
    std::vector<std::string> numberLog, textLog, otherLog;
    Tween a = Value(byNumber, 1.0f, 1.0f).SetId(5).SetLoops(2, LoopType::Incremental);
    Tween b = Value(byText, 1.0f, 1.0f).SetId("Shake5").SetLoops(2, LoopType::Incremental);
    Tween d = Value(other, 1.0f, 1.0f).SetId("5");  // a text id is not the number
    Record(a, numberLog);
    Record(b, textLog);
    Record(d, otherLog);
    // Half of the first loop, so no step has been logged yet and the expected logs hold only what
    // the kill itself causes.
    Advance(0.5f);

    // Kill returns how many tweens it ended. With `complete` set the skipped loops report no step:
    // the log gets just complete and then kill.
    EXPECT_EQ(Tweens::Kill(5, c.complete), 1);
    EXPECT_EQ(Tweens::Kill("Shake5", c.complete), 1);
    EXPECT_FALSE(Tweens::IsTweening(5));
    EXPECT_FALSE(Tweens::IsTweening("Shake5"));
    EXPECT_TRUE(Tweens::IsTweening("5"));
    // Without completion the value must stay where the kill left it. It is read before the next
    // Advance, so a tween that went on running would show up as a difference.
    float expected = c.complete ? c.value : byNumber->value;
    Advance(0.2f);
    EXPECT_FLOAT_EQ(byNumber->value, expected);
    EXPECT_FLOAT_EQ(byText->value, expected);
    EXPECT_EQ(numberLog, c.log);
    EXPECT_EQ(textLog, c.log);
    EXPECT_TRUE(otherLog.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TweenKillTest,
    testing::Values(KillCase{false, 0.0f, {"kill"}},
                    // Completing jumps over the remaining loop: two incremental loops end at 2.
                    KillCase{true, 2.0f, {"complete", "kill"}}));

TEST_F(TweenTest, KillTargetEndsOnlyThatObjectsTweens) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    Tweens::LocalMove(a, {1, 0, 0}, 1.0f);
    Tweens::Scale(a, 2.0f, 1.0f);
    Tweens::LocalMove(b, {1, 0, 0}, 1.0f);
    // Both tweens of `a` count, the move and the scale, and completing puts them at their end
    // values at once, with no time advanced in between.
    EXPECT_EQ(Tweens::KillTarget(a, true), 2);
    EXPECT_EQ(a->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(a->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(Tweens::IsTweeningTarget(a));
    EXPECT_TRUE(Tweens::IsTweeningTarget(b));
}

TEST_F(TweenTest, KillCallbackMayStartTheNextTweenWithTheSameId) {
    // Cancel-then-restart under one id: the new tween must survive the kill that ended the old.
    Holder* h = MakeHolder();
    bool secondCompleted = false;
    // The callback runs while the outer Kill(9) is still at work. Its own Kill(9) must not run
    // this callback again, and the tween it then starts takes the same id.
    Value(h, 1.0f, 1.0f).SetId(9).OnKill([&, h] {
        Tweens::Kill(9);
        Value(h, -1.0f, 0.5f).SetId(9).OnComplete([&] { secondCompleted = true; });
    });
    Advance(0.2f);
    // Only the old tween is counted; the one started by its callback is neither counted nor ended.
    EXPECT_EQ(Tweens::Kill(9), 1);
    EXPECT_TRUE(Tweens::IsTweening(9));
    Advance(0.6f);
    EXPECT_TRUE(secondCompleted);
    EXPECT_FLOAT_EQ(h->value, -1.0f);
}

TEST_F(TweenTest, CallbackMayKillItsOwnTween) {
    Holder* h = MakeHolder();
    std::vector<std::string> log;
    // Endless loops, so nothing but the kill inside the callback can end this tween.
    Tween t = Value(h, 1.0f, 0.1f).SetLoops(-1).SetId(3);
    Record(t, log);
    // This replaces the step hook set by Record, which is why the log expects a single step.
    // Killing with completion from inside the hook must still give complete and kill, once each
    // and without another step.
    t.OnStepComplete([&] {
        log.push_back("step");
        Tweens::Kill(3, true);
    });
    // Time for five loops of 0.1 s; a tween that survived its own kill would log more steps.
    Advance(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

struct StartCase {
    const char* name;
    std::function<Tween(Transform*)> make;
    float atStart;  // x during the delay
    float atEnd;
};

class TweenStartTest : public TweenTest, public testing::WithParamInterface<StartCase> {};

TEST_P(TweenStartTest, RelativeAndFromValues) {
    const StartCase& c = GetParam();
    Transform* t = GameObject::Create("t")->transform();
    t->SetLocalPosition({1, 0, 0});
    // The delay is set after the from and relative modes, and x is 1 when the tween is made.
    c.make(t).SetDelay(0.5f).SetEase(Ease::Linear);
    // One frame is well inside the 0.5 s delay. A tween with a from value must already show its
    // start here, while the others still show the object's own x of 1.
    Frames(1);
    EXPECT_FLOAT_EQ(t->localPosition().x, c.atStart) << c.name;
    // Passes the end at 1.5 s, which is the delay of 0.5 s plus the duration of 1 s.
    Advance(1.6f);
    EXPECT_FLOAT_EQ(t->localPosition().x, c.atEnd) << c.name;
}

// All start with x = 1. Relative adds its 2 to that and ends at 3. SetFrom without a value swaps
// the ends, so 5 runs back to 1, and with SetRelative 1 + 2 = 3 runs back to 1. SetFrom with a
// value replaces only the start: -1 runs to 5.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenStartTest,
    testing::Values(
        StartCase{"to", [](Transform* t) { return Tweens::LocalMoveX(t, 5, 1); }, 1, 5},
        StartCase{"relative",
                  [](Transform* t) { return Tweens::LocalMoveX(t, 2, 1).SetRelative(); }, 1, 3},
        StartCase{"from target", [](Transform* t) { return Tweens::LocalMoveX(t, 5, 1).SetFrom(); },
                  5, 1},
        StartCase{"relative from target",
                  [](Transform* t) { return Tweens::LocalMoveX(t, 2, 1).SetFrom().SetRelative(); },
                  3, 1},
        StartCase{"from value",
                  [](Transform* t) { return Tweens::LocalMoveX(t, 5, 1).SetFrom(-1.0f); }, -1, 5},
        StartCase{"vector from value",
                  [](Transform* t) {
                      return Tweens::LocalMove(t, {4, 0, 0}, 1).SetFrom(Vector3(-2, 0, 0));
                  },
                  -2, 4}));

struct ClockCase {
    TweenUpdate update;
    bool ignoreTimeScale;
    float timeScale;
    float afterHalfSecond;  // progress of a 1 s tween after 0.5 s of real time
};

class TweenClockTest : public TweenTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, EachClockFollowsItsTime) {
    const ClockCase& c = GetParam();
    Holder* h = MakeHolder();
    bool inFixedStep = false;
    Value(h, 1.0f, 1.0f).SetUpdate(c.update, c.ignoreTimeScale).OnUpdate([&] {
        inFixedStep = Time::inFixedTimeStep();
    });
    Time::SetTimeScale(c.timeScale);
    Advance(0.5f);
    EXPECT_NEAR(h->value, c.afterHalfSecond, 0.03f);
    // On a clock that stood still the value is still 0 and there may have been no update to judge,
    // so the flag is checked only for tweens that moved.
    if (h->value > 0.0f) {
        EXPECT_EQ(inFixedStep, c.update == TweenUpdate::Fixed);
    }
}

// At scale 0.5, half a second of real time is 0.25 s of scaled time. Fixed with ignoreTimeScale
// makes up for a slowed clock and reaches 0.5, but stays at 0 when the scale is 0, because no
// physics step comes to drive it.
INSTANTIATE_TEST_SUITE_P(Clocks, TweenClockTest,
                         testing::Values(ClockCase{TweenUpdate::Frame, false, 0.5f, 0.25f},
                                         ClockCase{TweenUpdate::Fixed, false, 0.5f, 0.25f},
                                         ClockCase{TweenUpdate::Unscaled, false, 0.5f, 0.5f},
                                         ClockCase{TweenUpdate::Fixed, true, 0.5f, 0.5f},
                                         ClockCase{TweenUpdate::Frame, false, 0.0f, 0.0f},
                                         ClockCase{TweenUpdate::Fixed, false, 0.0f, 0.0f},
                                         ClockCase{TweenUpdate::Unscaled, false, 0.0f, 0.5f},
                                         ClockCase{TweenUpdate::Fixed, true, 0.0f, 0.0f}));

class TweenZeroLengthTest : public TweenTest, public testing::WithParamInterface<TweenUpdate> {};

TEST_P(TweenZeroLengthTest, ZeroDurationCompletesInTheFrameItStarts) {
    Holder* h = MakeHolder();
    // With time stopped no physics step runs, so even a tween on the fixed clock has to complete
    // without one.
    Time::SetTimeScale(0.0f);
    bool completed = false;
    // The tween is made from an Update, after the frame's physics steps, and must still complete
    // before that same frame is over.
    h->gameObject()->AddComponent<RunOnce>()->action = [&, h] {
        Value(h, 1.0f, 0.0f).SetUpdate(GetParam()).OnComplete([&] { completed = true; });
    };
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(h->value, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenZeroLengthTest,
                         testing::Values(TweenUpdate::Frame, TweenUpdate::Fixed,
                                         TweenUpdate::Unscaled));

// Tweens changing clocks and ending, with and without length, leave the others on their clocks:
// the physics-clock tween and the zero-length one made last still run as they should.
TEST_F(TweenTest, ClocksChangedAndTweensEndedLeaveTheOthersRunning) {
    Holder* moved = MakeHolder();
    Holder* fixed = MakeHolder();
    Holder* instant = MakeHolder();
    Tween there = Value(moved, 1.0f, 1.0f).SetUpdate(TweenUpdate::Fixed);
    // Sets the clock it already has, then another one: the tween must end up on the frame clock
    // once, since being run by two clocks would double its progress.
    there.SetUpdate(TweenUpdate::Fixed).SetUpdate(TweenUpdate::Frame);
    Tween gone = Value(MakeHolder(), 1.0f, 1.0f).SetUpdate(TweenUpdate::Fixed);
    // The delay keeps this zero-length tween waiting, so that it is killed before it could
    // complete by itself.
    Tween nothing = Value(MakeHolder(), 1.0f, 0.0f).SetDelay(1.0f);
    gone.Kill();
    nothing.Kill();
    Value(fixed, 1.0f, 1.0f).SetUpdate(TweenUpdate::Fixed);
    Advance(0.5f);
    EXPECT_NEAR(moved->value, 0.5f, 0.03f);
    EXPECT_NEAR(fixed->value, 0.5f, 0.03f);
    bool completed = false;
    instant->gameObject()->AddComponent<RunOnce>()->action = [&, instant] {
        Value(instant, 1.0f, 0.0f).OnComplete([&] { completed = true; });
    };
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(instant->value, 1.0f);
}

class TweenDestroyedTest : public TweenTest, public testing::WithParamInterface<TweenUpdate> {};

TEST_P(TweenDestroyedTest, DestroyedTargetEndsTheTweenQuietly) {
    // Physics steps stop at time scale 0; the tween must still end with its object.
    Time::SetTimeScale(0.0f);
    GameObject* go = GameObject::Create("doomed");
    Transform* t = go->transform();
    std::vector<std::string> log;
    Tween tween = Tweens::LocalMove(t, {5, 0, 0}, 1.0f).SetId(11).SetUpdate(GetParam());
    Record(tween, log);
    Frames(2);
    Object::Destroy(go);
    // The log may hold only the kill: a destroyed target means no step, no completion and no jump
    // to the end value.
    Frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"kill"});
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(11));
    // A dead id finds nothing, so asking for completion returns 0.
    EXPECT_EQ(Tweens::Kill(11, true), 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenDestroyedTest,
                         testing::Values(TweenUpdate::Frame, TweenUpdate::Fixed,
                                         TweenUpdate::Unscaled));

TEST_F(TweenTest, ObjectDestroyedByAnotherTweensCallbackIsNotTouched) {
    GameObject* victim = GameObject::Create("victim");
    Holder* killer = MakeHolder();
    bool victimKilled = false;
    // The Ref is tested on every update because the callback goes on running after it has
    // destroyed the object.
    Value(killer, 1.0f, 1.0f).OnUpdate([victim = Ref<GameObject>(victim)] {
        if (victim)
            Object::DestroyImmediate(victim.get());
    });
    Tweens::LocalMove(victim->transform(), {1, 1, 1}, 1.0f).OnKill([&] { victimKilled = true; });
    // Two frames give the victim's tween a turn after the destruction, whichever of the two tweens
    // runs first.
    Frames(2);
    EXPECT_TRUE(victimKilled);
}

TEST_F(TweenTest, HandleOfAnEndedTweenDoesNotReachItsSuccessor) {
    Holder* h = MakeHolder();
    Tween old = Value(h, 1.0f, 0.0f);
    Frames(2);  // ends, and its storage is free again
    ASSERT_FALSE(old.IsActive());
    Tween next = Value(h, 2.0f, 1.0f).SetId(1);
    // Each call goes through the stale handle and must do nothing. If it reached `next`, that
    // tween would lose id 1, take id 2 and be ended by the kill.
    old.SetId(2).SetLoops(5).Kill(true);
    EXPECT_TRUE(next.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(1));
    EXPECT_FALSE(Tweens::IsTweening(2));
    EXPECT_FALSE(Tween().IsActive());
    Tween().SetEase(Ease::OutBack).Kill();  // an empty handle is inert too
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTimeUnlessItsOwnerDies) {
    Holder* keeper = MakeHolder();
    Holder* doomed = MakeHolder();
    int kept = 0;
    int lost = 0;
    int repeated = 0;
    Tweens::DelayedCall(keeper, 0.5f, [&] { ++kept; });
    Tweens::DelayedCall(doomed, 0.5f, [&] { ++lost; });
    // Each loop is one call, so three loops of 0.25 s are over at 0.75 s, within the 1.4 s the
    // test runs.
    Tweens::DelayedCall(keeper, 0.25f, [&] { ++repeated; }).SetLoops(3);
    Advance(0.4f);
    EXPECT_EQ(kept, 0);
    // Destroyed at 0.4 s, before its call is due at 0.5 s.
    Object::Destroy(doomed->gameObject());
    Advance(1.0f);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(repeated, 3);
}

struct DefaultEaseCase {
    bool change;
    float midpoint;
};

class TweenDefaultEaseTest : public TweenTest,
                             public testing::WithParamInterface<DefaultEaseCase> {};

TEST_P(TweenDefaultEaseTest, NewTweensTakeTheDefaultEase) {
    // Set before the tween is made, because a new tween takes the default of that moment.
    if (GetParam().change)
        Tweens::SetDefaultEase(Ease::Linear);
    Holder* h = MakeHolder();
    // Made directly and not through Value, which would set a linear ease and hide the default.
    Tweens::To(
        h, [h] { return h->value; }, [h](float v) { h->value = v; }, 1.0f, 1.0f);
    Advance(0.5f);
    EXPECT_NEAR(h->value, GetParam().midpoint, 1e-3f);
}

// OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75; linear gives 0.5.
INSTANTIATE_TEST_SUITE_P(Defaults, TweenDefaultEaseTest,
                         testing::Values(DefaultEaseCase{false, 0.75f},  // OutQuad
                                         DefaultEaseCase{true, 0.5f}));

}  // namespace
