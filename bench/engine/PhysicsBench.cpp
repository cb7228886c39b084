// Ray casts and trigger detection at the size of a full farm: 2,000 plant colliders on seven
// islands, each island's mill arm sweeping them once a second. Trigger detection must stay
// under 5% of a 60 fps frame on one core: budget_ratio = cost of one physics step / 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>

#include "bench/support/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int kIslands = 7;
constexpr int kPlants = 2000;
constexpr float kIslandSpacing = 20.0f;
constexpr float kArmLength = 6.0f;
constexpr double kFrameBudgetSeconds = 0.0167;

class Arm : public Behaviour {
public:
    void FixedUpdate() override {
        transform()->SetLocalEulerAngles({0, Mathf::Repeat(Time::time() * 360.0f, 360.0f), 0});
    }
};

class Plant : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { ++met; }
    int met = 0;
};

// Seven islands side by side along x, each a mill arm over its share of the plants.
void BuildFarm(bool withArms) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int island = 0; island < kIslands; ++island) {
        Vector3 centre{island * kIslandSpacing, 0, 0};
        if (withArms) {
            GameObject* mill = GameObject::Create("mill");
            mill->transform()->SetPosition(centre);
            mill->AddComponent<Arm>();
            auto* box = mill->AddComponent<BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize({0.25f, 2, kArmLength});
            box->SetCenter({0.15f, -0.5f, kArmLength * 0.5f});
        }
        for (int i = island; i < kPlants; i += kIslands) {
            float r = 0.5f + 5.3f * std::sqrt(unit(rng));
            float a = unit(rng) * 2.0f * Mathf::PI;
            GameObject* plant = GameObject::Create("plant");
            plant->transform()->SetPosition(centre + Vector3{r * std::sin(a), 0, r * std::cos(a)});
            auto* sphere = plant->AddComponent<SphereCollider>();
            sphere->SetRadius(0.15f);
            sphere->SetIsTrigger(true);
            plant->AddComponent<Plant>();
        }
    }
}

void BM_TriggerDetection(benchmark::State& state) {
    World world;
    BuildFarm(true);
    world.time.fixedDeltaTime = 0.02;
    for (int i = 0; i < 100; ++i)
        world.Step(0.02f);  // two laps to settle

    auto metSoFar = [&world] {
        long long met = 0;
        for (Plant* p : world.FindObjectsOfType<Plant>())
            met += p->met;
        return met;
    };
    long long metBefore = metSoFar();
    std::uint64_t allocs = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        benchsupport::AllocScope scope;
        auto start = std::chrono::steady_clock::now();
        world.Step(0.02f);  // exactly one physics step: arms turn 7.2 degrees
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocs += scope.count();
    }
    state.counters["budget_ratio"] =
        benchmark::Counter(seconds / kFrameBudgetSeconds, benchmark::Counter::kAvgIterations);
    state.counters["meetings_per_step"] = benchmark::Counter(
        static_cast<double>(metSoFar() - metBefore), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerDetection)->Unit(benchmark::kMicrosecond);

// The pointer's ray from a camera above the farm to a random spot on the ground.
void BM_Raycast(benchmark::State& state) {
    World world;
    BuildFarm(false);
    world.Step(0.02f);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-6.0f, kIslands * kIslandSpacing - 14.0f);
    std::uniform_real_distribution<float> z(-6.0f, 6.0f);
    int hits = 0;
    for (auto _ : state) {
        Vector3 target{x(rng), 0, z(rng)};
        Vector3 eye = target + Vector3{0, 12, -8};
        RaycastHit hit;
        hits += Physics::Raycast(Ray(eye, target - eye), hit, 100.0f) ? 1 : 0;
    }
    state.counters["colliders"] = kPlants;
    state.counters["hit_ratio"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
