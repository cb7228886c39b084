/*
 * Tests routines and delayed calls that wait on game time, real time, frames or a condition.
 * Waiter's coroutines count how often they get past a wait, and the tests start them, move the
 * clock with Advance or Frames, and compare the counts. A routine or delayed call may belong to an
 * object, and it ends when that object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class Waiter : public Behaviour {
public:
    int scaledDone = 0;
    int realDone = 0;
    int ticks = 0;
    bool flag = false;
    int untilDone = 0;

    Routine Scaled(float s) {
        co_await Wait::Seconds(s);
        ++scaledDone;
    }
    Routine Real(float s) {
        co_await Wait::RealSeconds(s);
        ++realDone;
    }
    // Has no end of its own: it runs until it is stopped or its object is deactivated or
    // destroyed.
    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame();
        }
    }
    Routine WaitForFlag() {
        // The condition reads flag through this, so it sees a change made by the test after the
        // routine has started.
        co_await Wait::Until([this] { return flag; });
        ++untilDone;
    }
};

class RoutineTest : public testing_support::WorldTest {
protected:
    Waiter* MakeWaiter() { return GameObject::Create("w")->AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, ScaledWaitsStallAtTimeScaleZeroWhileRealWaitsGoOn) {
    Waiter* w = MakeWaiter();
    Time::SetTimeScale(0.0f);
    Routines::Start(w, w->Scaled(1.0f));
    Routines::Start(w, w->Real(1.0f));
    Advance(2.0f);
    EXPECT_EQ(w->scaledDone, 0);
    EXPECT_EQ(w->realDone, 1);

    Time::SetTimeScale(0.5f);
    Advance(1.5f);
    EXPECT_EQ(w->scaledDone, 0);  // 0.75 s of game time so far
    // Adds 0.3 s of game time at half speed, 1.05 s in all, which passes the 1 s wait.
    Advance(0.6f);
    EXPECT_EQ(w->scaledDone, 1);
}

TEST_F(RoutineTest, RoutineRunsAtOnceThenOncePerFrame) {
    Waiter* w = MakeWaiter();
    RoutineHandle h = Routines::Start(w, w->Ticker());
    // Start runs the body up to its first wait before returning, hence one tick with no frame yet;
    // three frames then make four.
    EXPECT_EQ(w->ticks, 1);
    Frames(3);
    EXPECT_EQ(w->ticks, 4);
    Routines::Stop(h);
    Frames(2);
    EXPECT_EQ(w->ticks, 4);
    EXPECT_FALSE(world->System<RoutineScheduler>().IsRunning(h));
}

TEST_F(RoutineTest, UntilResumesOnTheFrameItsConditionHolds) {
    Waiter* w = MakeWaiter();
    Routines::Start(w, w->WaitForFlag());
    Frames(3);
    EXPECT_EQ(w->untilDone, 0);
    w->flag = true;
    Frames(1);
    EXPECT_EQ(w->untilDone, 1);
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    Waiter* a = MakeWaiter();
    Waiter* b = MakeWaiter();
    Routines::Start(a, a->Ticker());
    Routines::Start(b, b->Ticker());
    a->gameObject()->SetActive(false);
    Object::Destroy(b->gameObject());
    Frames(3);
    // Only a's counter is read, as b is gone with its object by now; the scheduler's running count
    // covers both routines.
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(world->System<RoutineScheduler>().runningCount(), 0u);
    a->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(a->ticks, 1);  // not restarted by reactivation
}

TEST_F(RoutineTest, DelayedCallsRunOnceOnTimeUnlessCancelledOrOrphaned) {
    Waiter* owner = MakeWaiter();
    Waiter* doomed = MakeWaiter();
    int ran = 0, cancelledRan = 0, orphanRan = 0;
    // The callbacks hold references to these local counters, so they must have run or been dropped
    // before the test returns.
    DelayedCall::After(owner, 0.5f, [&] { ++ran; });
    DelayedCallHandle cancelled = DelayedCall::After(owner, 0.5f, [&] { ++cancelledRan; });
    DelayedCall::After(doomed, 0.5f, [&] { ++orphanRan; });
    DelayedCall::Cancel(cancelled);
    EXPECT_FALSE(DelayedCall::IsPending(cancelled));
    Object::Destroy(doomed->gameObject());

    Advance(0.4f);
    EXPECT_EQ(ran, 0);
    // The clock now stands at 1.4 s, so a call that wrongly repeated every 0.5 s would have run
    // twice.
    Advance(1.0f);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cancelledRan, 0);
    EXPECT_EQ(orphanRan, 0);
}

TEST_F(RoutineTest, RealTimeDelayedCallIgnoresTimeScale) {
    int ran = 0;
    Time::SetTimeScale(0.0f);
    // The null owner ties the call to no object, and the final true makes it count real time,
    // which goes on while the time scale is 0.
    DelayedCall::After(
        nullptr, 1.0f, [&] { ++ran; }, true);
    Advance(1.1f);
    EXPECT_EQ(ran, 1);
}

}  // namespace
