// Tweens in steady state. Goal: 5,000 tweens started and finished per second make no heap
// allocation once warm (counter `allocs`, per frame), and the per-tween update stays cheap
// (counter `per_tween`, seconds of frame time per live tween).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStartsPerSecond = 5000;
// Targets are used in turn, so at 5,000 starts a second one comes round again after 1.2 s, when
// its last tween, of at most 1 s, is due to have ended. As 6,000 is a multiple of 6, a target gets
// the same kind from StartOne each time.
constexpr int kTargets = 6000;

// Needs a live World, as both callers have; the pointers are for use only while that world lives.
std::vector<Transform*> MakeTargets(int count) {
    std::vector<Transform*> targets;
    targets.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        targets.push_back(GameObject::Create("t")->transform());
    return targets;
}

// One start of the game's usual kinds, each ending within about a second.
void StartOne(Transform* t, int serial, int& completed) {
    // Consecutive serials walk through the six kinds evenly, about 833 starts of each per second.
    switch (serial % 6) {
        case 0:
            Tweens::Kill(serial);  // cancel-then-restart under an id
            Tweens::LocalMove(t, {1, 2, 3}, 0.9f)
                .SetEase(Ease::OutBack)
                .SetId(serial)
                .OnComplete([&completed] { ++completed; });
            break;
        case 1:
            Tweens::Scale(t, 1.5f, 0.8f).SetFrom(Vector3::zero()).SetUpdate(TweenUpdate::Fixed);
            break;
        case 2: {
            const std::array<Vector3, 3> points = {Vector3{1, 1, 0}, {2, 0, 1}, {3, 0, 0}};
            Tweens::LocalPath(t, points, 1.0f, PathType::CatmullRom, 10)
                .SetUpdate(TweenUpdate::Unscaled)
                .OnKill([&completed] { ++completed; });
            break;
        }
        case 3:
            // Four loops of 0.25 s make one second in all.
            Tweens::LocalRotate(t, {0, 90, 0}, 0.25f, RotateMode::LocalAxisAdd)
                .SetId("ArmRotationTween")
                .SetLoops(4, LoopType::Incremental)
                .SetEase(Ease::Linear);
            break;
        case 4:
            // The delay counts towards the lifetime: 0.3 s of waiting and 0.5 s of jump, 0.8 s
            // together.
            Tweens::LocalJump(t, {0, 0, 1}, 1.0f, 1, 0.5f).SetDelay(0.3f);
            break;
        default:
            Tweens::DelayedCall(t, 0.7f, [&completed] { ++completed; });
            break;
    }
}

void BM_TweenChurn(benchmark::State& state) {
    World world;
    std::vector<Transform*> targets = MakeTargets(kTargets);
    int serial = 0;
    int completed = 0;
    double owed = 0.0;
    auto frame = [&] {
        // A frame owes 83.33 starts. The whole ones are made now and the fraction is carried over,
        // so frames start 83 tweens and about every third one 84; rounding each frame instead
        // would drift from 5,000 a second.
        owed += kStartsPerSecond * kFrame;
        for (; owed >= 1.0; owed -= 1.0, ++serial)
            StartOne(targets[static_cast<std::size_t>(serial % kTargets)], serial, completed);
        world.Step(kFrame);
    };
    // These frames make about 50,000 starts, so each target has been used some eight times before
    // counting begins.
    for (int i = 0; i < 600; ++i)
        frame();  // warm up: ten seconds

    std::uint64_t allocs = 0;
    double updates = 0.0;
    for (auto _ : state) {
        // A new scope for each iteration, read straight after the frame, keeps the bookkeeping
        // below out of the count.
        benchsupport::AllocScope scope;
        frame();
        allocs += scope.count();
        updates += static_cast<double>(world.System<TweenSystem>().activeCount());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    // Rate and invert together give seconds divided by updates: 100 frames with 4,000 live tweens
    // in 0.02 s come to 50 ns per tween. The cost of starting and ending tweens is part of that
    // time.
    state.counters["per_tween"] =
        benchmark::Counter(updates, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["live"] = static_cast<double>(world.System<TweenSystem>().activeCount());
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

// 5,000 endless tweens running, nothing started or ended: the bare update cost.
void BM_TweenSteadyUpdate(benchmark::State& state) {
    World world;
    // The constant serves here as the number of live tweens, one for each target.
    std::vector<Transform*> targets = MakeTargets(kStartsPerSecond);
    for (Transform* t : targets)
        Tweens::LocalMove(t, {1, 1, 1}, 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    for (int i = 0; i < 60; ++i)
        world.Step(kFrame);

    std::uint64_t allocs = 0;
    for (auto _ : state) {
        benchsupport::AllocScope scope;
        world.Step(kFrame);
        allocs += scope.count();
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    // No tween ends here, so the number of updates is simply iterations times 5,000, with no need
    // to sum activeCount.
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kStartsPerSecond,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenSteadyUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
