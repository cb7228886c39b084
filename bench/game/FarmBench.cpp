// The whole farm at full tilt: seven islands open with every area but the last, every open cell
// covered by a piece with its plant, seven mills at the highest speed and longest arm, harvests
// hopping out and coins flying to the counter. One frame of game and engine work headless.
// Goals: `budget_ratio` (frame time / 16.7 ms) at most 0.05 and `allocs` 0 per frame in steady
// state. Also reports `sim_speed`: seconds of game time a second of wall time reaches, for this
// farm and for a new game.
//
// BM_GrownFarmMainScene is the same farm as a player has it: the pieces are in the saved game and
// the game rebuilds them as it does at every start, with the preference store on disk. Its
// `budget_ratio` goal is at most 0.015 (0.25 ms a frame). BM_GrownFarmDrawnFrame builds what the
// game's camera sees of it a frame (counters `triangles` and `draw_calls`; goals 25,000 and 40),
// with and without the batching beyond instancing; BM_GrownFarmSubmittedFrame hands those frames
// to a GLES 3 driver and times its calls (`submit_ms`). BM_GrownFarmColdFrame times the update
// and the building of a frame with the processor's caches emptied before each frame, as they
// are in a window (`update_ms`, `build_ms`).
//
// `bench_FarmBench --write-grown-farm DIR` writes that saved game into DIR and exits, for a run
// of the game itself on the grown farm (`tessel-isles --data-dir DIR`). `bench_FarmBench
// --step-grown-farm FRAMES` builds the grown farm and steps it FRAMES frames, for a profiler
// (e.g. `perf record`) to see the frames rather than the farm's making.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>

#include "bench/support/AllocCounter.h"
#include "bench/support/ColdCaches.h"
#include "content/MainScene.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/GlesBackend.h"
#include "engine/render/Mesh.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "game/core/ActionManager.h"
#include "game/farming/PlantController.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/PrefabManager.h"
#include "game/grid/GridArea.h"
#include "game/grid/GridCell.h"
#include "game/grid/IslandManager.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/PrefManager.h"
#include "game/scene/PlayButton.h"
#include "game/tuning/PlantScriptable.h"
#include "sdk/RemoteConfig.h"

using namespace tessel;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The Main scene on the saved game and preferences in `folder`, headless, tapped to play. No
// interstitial stops the farm while it is measured.
void PlayMainScene(engine::World& world, const std::string& folder) {
    engine::Application::SetPersistentDataPath(folder);
    engine::Application::SetHeadless(true);
    auto remote = std::make_shared<sdk::LocalRemoteConfig>();
    remote->Set("inter_toggle", "false");
    sdk::RemoteConfig::SetCurrent(remote);
    content::RegisterMainScene(world);
    world.LoadSceneNow("Main");
    world.Step(kFrame);
    if (auto* play = world.FindObjectOfType<PlayButton>())
        play->ButtonClick();
}

struct Farm {
    explicit Farm(bool full) {
        char pattern[] = "/tmp/tessel-farm-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        if (full)
            SaveFullFarm();
        PlayMainScene(*world, folder);
        if (full)
            CoverEveryOpenCell();
    }
    ~Farm() {
        world.reset();  // it writes what is pending into the folder
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void SaveFullFarm() {
        GameData saved;
        for (int i = 0; i < 7; ++i) {
            Island island;
            island.islandType = static_cast<IslandType>(i);
            island.isPurchased = true;
            for (int a = 1; a <= 6; ++a)
                island.activatedAreas.push_back(static_cast<AreaType>(a));
            island.upgradeData = {5, 10};
            saved.islands.push_back(island);
        }
        std::ofstream(std::filesystem::path(folder) / "GameData.json")
            << WriteGameDataDocument(saved);
    }

    // A one-triangle piece on every open cell, its plant growing, as placing does.
    void CoverEveryOpenCell() {
        auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>();
        auto* manager = world->FindObjectOfType<IslandManager>(true);
        int kind = 0;
        for (PlayGridController* island : manager->islands) {
            for (GridCell* cell : island->cells) {
                if (!cell->IsActive())
                    continue;
                FieldShape shape =
                    cell->direction == TriDirection::Up ? FieldShape::Dot : FieldShape::DotR;
                engine::GameObject* piece = prefabs->GetField(shape, nullptr);
                piece->transform()->SetPosition(cell->transform()->position());
                auto* plant = piece->GetComponentInChildren<PlantController>(true);
                plant->ActivatePlant(island, static_cast<PoolType>(kind % 15), 3,
                                     static_cast<GrowthState>(kind % 3));
                ++kind;
                ++plants;
            }
        }
    }

    std::string folder;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    int plants = 0;
};

// Game time played before a farm frame is measured: past the first harvests and until the
// pools (coins, sound sources, tween paths, particles, the trigger grid's cells) have grown to
// what the farm needs, so that the frames measured are the steady ones of a long session.
constexpr int kWarmUpFrames = 60 * 90;

double SimSpeed(Farm& farm, int frames) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        farm.world->Step(kFrame);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return frames * kFrame / wall;
}

// Steps `world` a frame per iteration and reports the frame's cost: the harvest money a second
// of game time (to show the farm was busy), allocations, the share of a 60 Hz frame and its time.
void MeasureFrames(benchmark::State& state, engine::World& world, int plants) {
    double seconds = 0;
    int moneyBefore = PrefManager::GetMoney();
    double simBefore = world.time.time;
    benchsupport::AllocScope scope;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        world.Step(kFrame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Read before the counters are filled in: their map allocates.
    const auto allocs = static_cast<double>(scope.count());
    auto iterations = static_cast<double>(state.iterations());
    state.counters["money_per_s"] =
        (PrefManager::GetMoney() - moneyBefore) / (world.time.time - simBefore);
    state.counters["allocs"] = allocs / iterations;
    state.counters["budget_ratio"] = seconds / iterations / (1.0 / 60.0);
    state.counters["frame_ms"] = seconds / iterations * 1e3;
    state.counters["plants"] = plants;
}

void BM_FullFarmFrame(benchmark::State& state) {
    Farm farm(true);
    for (int i = 0; i < kWarmUpFrames; ++i)
        farm.world->Step(kFrame);
    MeasureFrames(state, *farm.world, farm.plants);
    state.counters["sim_speed"] = SimSpeed(farm, 600);
}
BENCHMARK(BM_FullFarmFrame)->Unit(benchmark::kMillisecond);

void BM_NewGameSimSpeed(benchmark::State& state) {
    Farm farm(false);
    double speed = 0;
    for (auto _ : state)
        speed = SimSpeed(farm, 600);
    state.counters["sim_speed"] = speed;
}
BENCHMARK(BM_NewGameSimSpeed)->Unit(benchmark::kMillisecond)->Iterations(3);

// The grown farm as a saved game in `folder`: seven islands with areas 1 to 6 open, mills at
// length 5 and speed 10, a one-triangle piece on every open cell.
int WriteGrownFarm(const std::string& folder) {
    GameData saved;
    {
        // The cells come from the game's own layout: build the farm once and list them.
        Farm farm(true);
        auto* manager = farm.world->FindObjectOfType<IslandManager>(true);
        int kind = 0;
        for (PlayGridController* island : manager->islands) {
            Island record;
            record.islandType = island->islandType;
            record.isPurchased = true;
            for (int a = 1; a <= 6; ++a)
                record.activatedAreas.push_back(static_cast<AreaType>(a));
            record.upgradeData = {5, 10};
            // Each area grows the plant it brings, as a player's farm does.
            std::unordered_map<const GridCell*, PoolType> plantOf;
            for (const GridArea* area : island->gridAreas) {
                if (area->plantScriptable == nullptr)
                    continue;
                for (const GridCell* cell : area->areaCells)
                    plantOf[cell] = area->plantScriptable->plantType;
            }
            for (GridCell* cell : island->cells) {
                if (!cell->IsActive())
                    continue;
                FieldData piece;
                piece.shape =
                    cell->direction == TriDirection::Up ? FieldShape::Dot : FieldShape::DotR;
                auto known = plantOf.find(cell);
                piece.plantType =
                    known != plantOf.end() ? known->second : static_cast<PoolType>(kind % 15);
                ++kind;
                piece.position = cell->transform()->position();
                piece.locatedCellCoords = cell->coords;
                record.locatedFields.push_back(piece);
                record.filledGrids.push_back({cell->coords, false});
            }
            saved.islands.push_back(record);
        }
    }
    std::filesystem::create_directories(folder);
    std::ofstream out(std::filesystem::path(folder) / "GameData.json");
    out << WriteGameDataDocument(saved);
    return out ? 0 : 1;
}

// The game on the grown farm, loaded from its saved game with the preference store on disk.
struct GrownFarm {
    GrownFarm() {
        char pattern[] = "/tmp/tessel-grown-farm-XXXXXX";
        folder = ::mkdtemp(pattern);
        WriteGrownFarm(folder);
        world = std::make_unique<engine::World>();
        PlayMainScene(*world, folder);
        for (const auto* plant : world->FindObjectsOfType<PlantController>())
            plants += plant != nullptr ? 1 : 0;
        for (int i = 0; i < kWarmUpFrames; ++i)
            world->Step(kFrame);
    }
    ~GrownFarm() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
    std::unique_ptr<engine::World> world;
    int plants = 0;
};

void BM_GrownFarmMainScene(benchmark::State& state) {
    GrownFarm farm;
    MeasureFrames(state, *farm.world, farm.plants);
}
BENCHMARK(BM_GrownFarmMainScene)->Unit(benchmark::kMillisecond);

// What the game's cameras see of the grown farm a frame, as the drawing backend receives it.
// Arg 1 draws it as the game does; Arg 0 without merging small meshes and without the shared
// picture pages (one call per mesh, and per picture in the interface), for comparison in the
// same run. `build_ms` is the time of building the frame alone (the time column includes the
// farm's update).
void BM_GrownFarmDrawnFrame(benchmark::State& state) {
    GrownFarm farm;
    auto& render = farm.world->System<engine::RenderSystem>();
    const bool batching = state.range(0) != 0;
    render.settings.batching.mergeSmallMeshes = batching;
    render.settings.batching.sharedTexturePages = batching;
    double triangles = 0, drawCalls = 0, buildSeconds = 0;
    long long frames = 0;
    std::uint64_t buildAllocs = 0;
    // Fifteen seconds of frames first: the first ones fill the builder's lists and its merged
    // meshes' corners as each plant look first shows, memory every later frame reuses.
    for (int i = 0; i < 60 * 15; ++i) {
        farm.world->Step(kFrame);
        render.BuildFrame();
    }
    benchsupport::AllocScope scope;
    for (auto _ : state) {
        farm.world->Step(kFrame);
        auto start = std::chrono::steady_clock::now();
        std::uint64_t allocsBefore = benchsupport::AllocationCount();

        const engine::FrameData& frame = render.BuildFrame();
        buildAllocs += benchsupport::AllocationCount() - allocsBefore;
        buildSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        triangles += frame.stats.triangles;
        drawCalls += frame.stats.drawCalls;
        ++frames;
    }
    // Read before the counters are filled in and the draws listed: both allocate.
    const auto allocs = static_cast<double>(scope.count());
    if (std::getenv("TESSEL_LIST_DRAWS") != nullptr) {
        const engine::FrameData& frame = render.lastFrame();
        for (std::size_t p = 0; p < frame.passes.size(); ++p) {
            const engine::RenderPass& pass = frame.passes[p];
            for (int i = pass.firstCmd; i < pass.firstCmd + pass.cmdCount; ++i) {
                const engine::DrawCmd& cmd = frame.cmds[static_cast<std::size_t>(i)];
                std::fprintf(
                    stderr,
                    "pass %zu %-28s x%-4d tris %-5d blend %d depth %d%d clip %d "
                    "(%.0f %.0f %.0f %.0f) tex %s font %s\n",
                    p, cmd.mesh ? cmd.mesh->name().c_str() : "(dynamic)", cmd.instanceCount,
                    cmd.mesh ? cmd.mesh->triangleCount() * cmd.instanceCount : cmd.indexCount / 3,
                    static_cast<int>(cmd.blend), cmd.depthTest, cmd.depthWrite, cmd.scissor,
                    cmd.scissorRect.x, cmd.scissorRect.y, cmd.scissorRect.width,
                    cmd.scissorRect.height, cmd.texture ? cmd.texture->name().c_str() : "-",
                    cmd.fontAtlas ? cmd.fontAtlas->name().c_str() : "-");
            }
        }
    }
    state.counters["triangles"] = triangles / static_cast<double>(frames);
    state.counters["draw_calls"] = drawCalls / static_cast<double>(frames);
    state.counters["allocs"] = allocs / static_cast<double>(frames);
    state.counters["build_ms"] = buildSeconds / static_cast<double>(frames) * 1e3;
    state.counters["build_allocs"] = static_cast<double>(buildAllocs) / static_cast<double>(frames);
    state.counters["plants"] = farm.plants;
    state.SetLabel(batching ? "merged and paged" : "one call per mesh and picture");
}
BENCHMARK(BM_GrownFarmDrawnFrame)
    ->ArgName("batching")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The grown farm's frames as a window has them: before each frame the processor's caches are
// filled with other memory (in a window the graphics driver's threads and the display server
// run between the game's frames), so what the frame reads comes from main memory. `update_ms`
// is the game's update (World::Step) and `build_ms` building what its cameras see, the window's
// first two parts of the game's own work a frame.
void BM_GrownFarmColdFrame(benchmark::State& state) {
    GrownFarm farm;
    auto& render = farm.world->System<engine::RenderSystem>();
    benchsupport::EvictCaches();
    double updateSeconds = 0, buildSeconds = 0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::EvictCaches();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        farm.world->Step(kFrame);
        auto updated = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(render.BuildFrame());
        auto built = std::chrono::steady_clock::now();
        updateSeconds += std::chrono::duration<double>(updated - start).count();
        buildSeconds += std::chrono::duration<double>(built - updated).count();
        ++frames;
    }
    state.counters["update_ms"] = updateSeconds / static_cast<double>(frames) * 1e3;
    state.counters["build_ms"] = buildSeconds / static_cast<double>(frames) * 1e3;
    state.counters["plants"] = farm.plants;
}
BENCHMARK(BM_GrownFarmColdFrame)->Unit(benchmark::kMillisecond);

// The same frames handed to a GLES 3 driver (offscreen, when a context can be made here):
// `submit_ms` is the time of the drawing calls alone, with the GPU's own work (a software
// driver's threads filling the pixels) left out by waiting for it outside the timing. On a
// software driver the calls shade the vertices and sort the triangles into tiles on this
// thread, so fewer calls and state changes show here. Arg as for BM_GrownFarmDrawnFrame.
void BM_GrownFarmSubmittedFrame(benchmark::State& state) {
    GrownFarm farm;
    auto& render = farm.world->System<engine::RenderSystem>();
    const bool batching = state.range(0) != 0;
    render.settings.batching.mergeSmallMeshes = batching;
    render.settings.batching.sharedTexturePages = batching;
    std::string why;
    auto gl =
        engine::OffscreenRenderer::Create(engine::Screen::width(), engine::Screen::height(), &why);
    if (!gl) {
        state.SkipWithError(("no GLES 3 context: " + why).c_str());
        return;
    }
    double submitSeconds = 0, drawCalls = 0, triangles = 0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        farm.world->Step(kFrame);
        const engine::FrameData& frame = render.BuildFrame();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        gl->Render(frame);
        submitSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        gl->Finish();
        state.ResumeTiming();
        drawCalls += gl->backend().stats().drawCalls;
        triangles += gl->backend().stats().triangles;
        ++frames;
    }
    state.counters["submit_ms"] = submitSeconds / static_cast<double>(frames) * 1e3;
    state.counters["draw_calls"] = drawCalls / static_cast<double>(frames);
    state.counters["triangles"] = triangles / static_cast<double>(frames);
    state.SetLabel(batching ? "merged and paged" : "one call per mesh and picture");
}
BENCHMARK(BM_GrownFarmSubmittedFrame)
    ->ArgName("batching")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The frames --step-grown-farm measures, apart from the warm-up's, for a profiler to pick out
// (e.g. `valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*StepMeasuredFrames*'`).
[[gnu::noinline]] void StepMeasuredFrames(engine::World& world, long frames) {
    for (long i = 0; i < frames; ++i)
        world.Step(kFrame);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-grown-farm")
        return WriteGrownFarm(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--step-grown-farm") {
        const long frames = std::strtol(argv[2], nullptr, 10);
        GrownFarm farm;
        auto start = std::chrono::steady_clock::now();
        StepMeasuredFrames(*farm.world, frames);
        double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%ld frames, %.4f ms a frame\n", frames,
                    frames > 0 ? wall / frames * 1e3 : 0.0);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
