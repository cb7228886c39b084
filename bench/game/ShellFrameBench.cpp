// One frame of the interface shell while playing: the canvas with its level and money texts,
// the settings, end and toast canvases, the music playing, the money text answering a
// MoneyChanged raise every frame (as the buttons re-check what the player can afford), and a
// toast every second. Goal: under 0.2 ms a frame with no heap allocation in steady state
// (counter `allocs`, per frame, must read 0).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/AllocCounter.h"
#include "content/Layers.h"
#include "content/ShellCanvas.h"
#include "content/SoundFolder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/ActionManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/IGameProgressStore.h"
#include "game/framework/OrrinUtil.h"
#include "game/persistence/PrefManager.h"

using namespace tessel;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerToast = 60;

struct Shell {
    Shell() {
        char pattern[] = "/tmp/tessel-shell-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        engine::Application::SetPersistentDataPath(folder);
        content::DefineLayers(world);
        Velmora::IGameProgressStore::Use(&PrefManager::ProgressStore());
        auto sounds = std::make_unique<Velmora::AudioManager>();
        sounds->clipFolder = content::SoundFolder();
        world.RegisterAsset(std::string(Velmora::OrrinUtil::SCRIPTABLE_MANAGERS_PATH),
                            "AudioManager", std::move(sounds));
        world.RegisterScene("Shell", [] {
            engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            content::BuildShellCanvas();
        });
        PrefManager::SetMoney(1234);
        world.LoadSceneNow("Shell");
    }
    ~Shell() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Frame(long long index) {
        ActionManager::MoneyChanged.Raise();
        if (index % kFramesPerToast == 0)
            ActionManager::ShowToastMessage.Raise(toast);
        world.Step(kFrame);
    }
    std::string folder;
    engine::World world;
    const std::string toast = "Not enough money";
};

void BM_ShellFrame(benchmark::State& state) {
    Shell shell;
    long long frame = 0;
    // Warm: every toast, sound and text has been through once.
    for (; frame < 8 * kFramesPerToast; ++frame)
        shell.Frame(frame);
    benchsupport::AllocScope scope;
    for (auto _ : state)
        shell.Frame(frame++);
    state.counters["allocs"] =
        static_cast<double>(scope.count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShellFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
