// A steady-state frame: 10,000 components, 1,000 of them updating, and 1,000 waiting routines.
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {

// Has no Update of its own; eight on each object make up the bulk of the component count.
class Idle : public Behaviour {};

class Spinner : public Behaviour {
public:
    float angle = 0.0f;
    void Update() override {
        angle += 1.0f;
        transform()->SetLocalEulerAngles({0, angle, 0});
    }
};

class Pulse : public Behaviour {
public:
    int beats = 0;
    Routine Beat() {
        for (;;) {
            // A quarter of a second is about 15 steps of 1/60 s, so in most frames the routines
            // are only waiting.
            co_await Wait::Seconds(0.25f);
            ++beats;
            co_await Wait::NextFrame();
        }
    }
};

void BM_SteadyFrame(benchmark::State& state) {
    World world;
    // Each object carries one Spinner, eight Idles and one Pulse: 10 components, or 10,000 over
    // 1,000 objects. The "components" counter below is a fixed number, so change it along with
    // this loop.
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("thing");
        go->AddComponent<Spinner>();
        for (int k = 0; k < 8; ++k)
            go->AddComponent<Idle>();
        Pulse* pulse = go->AddComponent<Pulse>();
        Routines::Start(pulse, pulse->Beat());
    }
    // Two seconds of game time, enough for every routine to go round its loop several times before
    // measuring starts.
    for (int i = 0; i < 120; ++i)
        world.Step(1.0f / 60.0f);  // warm up

    std::uint64_t allocs = 0;
    for (auto _ : state) {
        benchsupport::AllocScope scope;
        world.Step(1.0f / 60.0f);
        allocs += scope.count();
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["components"] = 10000;
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
