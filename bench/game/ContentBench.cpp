// The authored content in play: taking and giving back collectables in steady state (goal: no
// heap allocation, counter `allocs` 0, one iteration being a busy island's harvests of one
// second), making a piece from its template (goal: under 50 microseconds), and registering all
// the content when a world starts (reported).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/ActionManager.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/PrefabManager.h"
#include "game/scene/PoolManager.h"

using namespace tessel;

namespace {

// Harvests of one second on a full island: about 384 plants, each harvested at most every
// third lap of a few seconds, with every kind in play. The collectables fly for a frame before
// they come back, as they do in play (where they hop for a while).
constexpr int kHarvestsPerSecond = 48;

struct ContentWorld {
    ContentWorld() {
        content::RegisterContent(world);
        prefabs = Velmora::FindManager<Velmora::PrefabManager>();
    }
    engine::World world;
    Velmora::PrefabManager* prefabs = nullptr;
};

void ReportAllocs(benchmark::State& state, const benchsupport::AllocScope& scope) {
    state.counters["allocs"] =
        static_cast<double>(scope.count()) / static_cast<double>(state.iterations());
}

void BM_CollectableTakeAndReturn(benchmark::State& state) {
    ContentWorld scene;
    auto* pools = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    pools->prefabManager = scene.prefabs;
    scene.world.Step(1.0f / 60.0f);
    engine::GameObject* plant = engine::GameObject::Create("Plant");
    std::vector<std::pair<engine::GameObject*, PoolType>> flying;
    flying.reserve(kHarvestsPerSecond);
    auto second = [&] {
        for (int i = 0; i < kHarvestsPerSecond; ++i) {
            auto kind = static_cast<PoolType>(i % EnumCount<PoolType>());
            flying.emplace_back(
                ActionManager::SpawnFromPool.Ask(kind, {1.0f, 0.2f, 1.0f}, plant->transform()),
                kind);
        }
        scene.world.Step(1.0f / 60.0f);
        for (auto& [object, kind] : flying)
            ActionManager::ReturnPool.Raise(object, kind);
        flying.clear();
        scene.world.Step(1.0f / 60.0f);
    };
    // Warm up: the pools grow to what a busy second needs, every object is named once and the
    // engine's lists reach their working size.
    for (int i = 0; i < 200; ++i)
        second();
    benchsupport::AllocScope scope;
    for (auto _ : state)
        second();
    ReportAllocs(state, scope);
}
BENCHMARK(BM_CollectableTakeAndReturn)->Unit(benchmark::kMicrosecond);

void BM_PieceFromTemplate(benchmark::State& state) {
    ContentWorld scene;
    engine::GameObject* slot = engine::GameObject::Create("Slot");
    for (auto _ : state) {
        engine::GameObject* piece = scene.prefabs->GetField(FieldShape::L3, slot->transform());
        benchmark::DoNotOptimize(piece);
        state.PauseTiming();
        engine::Object::DestroyImmediate(piece);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PieceFromTemplate)->Unit(benchmark::kMicrosecond);

void BM_RegisterAllContent(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world;
        content::RegisterContent(world);
        benchmark::DoNotOptimize(world.HasScene("Main"));
    }
}
BENCHMARK(BM_RegisterAllContent)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
