// The whole farm at full tilt: seven islands open with every area but the last, every open cell
// covered by a piece with its plant, seven mills at the highest speed and longest arm, harvests
// hopping out and coins flying to the counter. One frame of game and engine work headless.
// Goals: `budget_ratio` (frame time / 16.7 ms) at most 0.05 and `allocs` 0 per frame in steady
// state. Also reports `sim_speed`: seconds of game time a second of wall time reaches, for this
// farm and for a new game.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/AllocCounter.h"
#include "content/MainScene.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/ActionManager.h"
#include "game/core/ManagerAssets.h"
#include "game/core/PlayButton.h"
#include "game/core/PrefabManager.h"
#include "game/farming/PlantController.h"
#include "game/grid/GridCell.h"
#include "game/grid/IslandManager.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/PrefManager.h"
#include "sdk/RemoteConfig.h"

using namespace tessel;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Farm {
    explicit Farm(bool full) {
        char pattern[] = "/tmp/tessel-farm-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        engine::Application::SetPersistentDataPath(folder);
        engine::Application::SetHeadless(true);
        if (full)
            SaveFullFarm();
        // No interstitial stops the farm while it is measured.
        auto remote = std::make_shared<sdk::LocalRemoteConfig>();
        remote->Set("inter_toggle", "false");
        sdk::RemoteConfig::SetCurrent(remote);
        content::RegisterMainScene(world);
        world.LoadSceneNow("Main");
        world.Step(kFrame);
        if (auto* play = world.FindObjectOfType<PlayButton>())
            play->ButtonClick();
        if (full)
            CoverEveryOpenCell();
    }
    ~Farm() {
        ActionManager::ClearActionManagerData();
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
        auto* manager = world.FindObjectOfType<IslandManager>(true);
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
    engine::World world;
    int plants = 0;
};

double SimSpeed(Farm& farm, int frames) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        farm.world.Step(kFrame);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return frames * kFrame / wall;
}

void BM_FullFarmFrame(benchmark::State& state) {
    Farm farm(true);
    // Warm up past the first harvests, so pools and coins have grown to what the farm needs.
    for (int i = 0; i < 60 * 20; ++i)
        farm.world.Step(kFrame);
    double seconds = 0;
    int moneyBefore = PrefManager::GetMoney();
    double simBefore = farm.world.time.time;
    benchsupport::AllocScope scope;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        farm.world.Step(kFrame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    auto iterations = static_cast<double>(state.iterations());
    // Harvest money a second of game time, to show the farm was busy while measured.
    state.counters["money_per_s"] =
        (PrefManager::GetMoney() - moneyBefore) / (farm.world.time.time - simBefore);
    state.counters["allocs"] = static_cast<double>(scope.count()) / iterations;
    state.counters["budget_ratio"] = seconds / iterations / (1.0 / 60.0);
    state.counters["plants"] = farm.plants;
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

}  // namespace

BENCHMARK_MAIN();
