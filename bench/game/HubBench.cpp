// Raising a hub event with ten handlers and asking a query, in steady state.
// Goal: no heap allocation (counter `allocs`, per iteration, must read 0).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/ActionManager.h"

using namespace tessel;

namespace {

// Stands in for a game object listening to the hub; its handlers do almost no work, so the timings
// are mostly the cost of dispatch.
class Counter : public engine::Behaviour {
public:
    int seen = 0;
    int multiplier = 2;
    void OnMoney() { ++seen; }
    void OnToast(const std::string& text) { seen += static_cast<int>(text.size()); }
    int Multiplier() { return multiplier; }
};

struct Scene {
    Scene() {
        for (int i = 0; i < 10; ++i) {
            auto* c = engine::GameObject::Create("Counter")->AddComponent<Counter>();
            counters.push_back(c);
            subscriptions += ActionManager::MoneyChanged.Subscribe<&Counter::OnMoney>(c);
            subscriptions += ActionManager::ShowToastMessage.Subscribe<&Counter::OnToast>(c);
        }
        ActionManager::IncomeMultiplier.Assign<&Counter::Multiplier>(counters.front());
    }
    // Declared first so that it exists before the constructor body creates objects, and is
    // destroyed last, after `subscriptions`.
    engine::World world;
    std::vector<Counter*> counters;
    engine::Subscriptions subscriptions;
};

// Call it after the timing loop, when the iteration count is final. The casts keep fractions: 5
// allocations over 1000 iterations read 0.005, not 0.
void ReportAllocs(benchmark::State& state, const benchsupport::AllocScope& scope) {
    state.counters["allocs"] =
        static_cast<double>(scope.count()) / static_cast<double>(state.iterations());
}

void BM_RaiseWithTenHandlers(benchmark::State& state) {
    Scene scene;
    ActionManager::MoneyChanged.Raise();  // warm
    // Opened after the scene is built and the warming raise is done, so their allocations stay out
    // of the count.
    benchsupport::AllocScope scope;
    for (auto _ : state)
        ActionManager::MoneyChanged.Raise();
    ReportAllocs(state, scope);
    benchmark::DoNotOptimize(scene.counters.front()->seen);
}
BENCHMARK(BM_RaiseWithTenHandlers);

void BM_RaiseWithTextArgument(benchmark::State& state) {
    Scene scene;
    // Built once, outside the counted loop: at 16 characters it can exceed a standard library's
    // inline string buffer, and building it per raise would then allocate each time.
    const std::string text = "Not enough money";
    benchsupport::AllocScope scope;
    for (auto _ : state)
        ActionManager::ShowToastMessage.Raise(text);
    ReportAllocs(state, scope);
}
BENCHMARK(BM_RaiseWithTextArgument);

void BM_AskQuery(benchmark::State& state) {
    Scene scene;
    benchsupport::AllocScope scope;
    // The answer is otherwise unused, so DoNotOptimize keeps the compiler from discarding it.
    for (auto _ : state)
        benchmark::DoNotOptimize(ActionManager::IncomeMultiplier.Ask());
    ReportAllocs(state, scope);
}
BENCHMARK(BM_AskQuery);

}  // namespace

BENCHMARK_MAIN();
