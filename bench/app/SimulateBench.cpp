// The balance lab's speed: one simulated player from a new game to the third island (goal: under
// 20 s of wall time on one core; counters: the game time it took, the player's looks, and the
// game running that many times faster than real time), and one player's 40 game minutes (20 of
// them should fit in a minute on the 15-core machine, about 15 at a time).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/Simulate.h"
#include "app/StartChecks.h"

namespace {

void Play(benchmark::State& state, double minutes, const std::string& until) {
    double gameSeconds = 0.0, looks = 0.0, wall = 0.0;
    for (auto _ : state) {
        app::TemporaryFolder data;
        app::RunSettings settings;
        settings.minutes = minutes;
        settings.until = until;
        settings.seed = 1;
        settings.dataDir = data.Create();
        auto started = std::chrono::steady_clock::now();
        app::SimJson run = app::PlayOneRun(settings);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const app::SimJson& milestones = run["milestones"];
        gameSeconds += until.empty() || !milestones.contains(until)
                           ? minutes * 60.0
                           : milestones[until].get<double>();
        looks += run["looks"].get<double>();
        if (!until.empty() && !milestones.contains(until))
            state.SkipWithError(("the player did not reach " + until).c_str());
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["gameMinutes"] = gameSeconds / 60.0 / runs;
    state.counters["looks"] = looks / runs;
    state.counters["timesRealTime"] = wall > 0.0 ? gameSeconds / wall : 0.0;
}

void BM_SimulatedPlayerToTheThirdIsland(benchmark::State& state) {
    Play(state, 60.0, "Island3");
}
BENCHMARK(BM_SimulatedPlayerToTheThirdIsland)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SimulatedPlayerFortyMinutes(benchmark::State& state) {
    Play(state, 40.0, "");
}
BENCHMARK(BM_SimulatedPlayerFortyMinutes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
