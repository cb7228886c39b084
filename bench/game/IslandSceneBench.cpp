// Building the "Main" scene with its seven islands (about 2,700 cells, each a cell object with
// its tile, grouped into 49 areas) and running every creation and start hook up to the first
// frame, as a scene load or a restart does. Goal: under 100 ms per build (`build_ms`).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "content/MainScene.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "game/core/ActionManager.h"
#include "game/grid/IslandManager.h"
#include "game/grid/PlayGridController.h"

using namespace tessel;

namespace {

void BM_BuildMainSceneWithSevenIslands(benchmark::State& state) {
    char pattern[] = "/tmp/tessel-island-bench-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    double totalSeconds = 0;
    long long builds = 0;
    std::size_t cells = 0;
    {
        engine::World world;
        engine::Application::SetPersistentDataPath(folder);
        engine::Application::SetHeadless(true);
        content::RegisterMainScene(world);
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            world.LoadSceneNow("Main");
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            totalSeconds += seconds;
            ++builds;
            cells = 0;
            if (auto* manager = world.FindObjectOfType<IslandManager>(true)) {
                for (const PlayGridController* island : manager->islands)
                    cells += island->cells.size();
            }
        }
    }
    if (builds > 0) {
        state.counters["build_ms"] = totalSeconds / static_cast<double>(builds) * 1e3;
        state.counters["cells"] = static_cast<double>(cells);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildMainSceneWithSevenIslands)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
