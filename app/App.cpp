#include "app/App.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/RunSummary.h"
#include "app/StartChecks.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/WindowInput.h"
#include "game/statedump/StateDump.h"
#include "game/tuning/RemoteKeys.h"
#include "game/tuning/TuningReport.h"
#include "sdk/AdNetworkConfig.h"
#include "sdk/RemoteConfig.h"

namespace app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kDefaultHeadlessSeconds = 10.0f;
// A script without --seconds plays to its end, then this much longer so its effects show.
constexpr float kAfterScriptSeconds = 1.0f;

// Ctrl+C or a polite kill (SIGTERM) ends the run the way closing the window does, so that what
// is pending is saved; a second one ends the program at once.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    stopSignal = signal;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() {
    return stopSignal != 0;
}

// Every later reseed draws from the same repeatable sequence.
void FixSeed(std::uint32_t seed) {
    engine::Random::InitState(seed);
    auto sequence = std::make_shared<std::uint32_t>(seed);
    engine::Random::SetSeedSource([sequence] {
        *sequence = *sequence * 1664525u + 1013904223u;
        return *sequence;
    });
}

bool ScriptRunning(const Options& options) {
    return !options.script.empty() && !engine::InputScriptFinished();
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

// The data folder the game keeps its files in. One given on the command line was checked
// before; the default one, when it cannot be used, gives way to a throwaway folder so the game
// still plays, with one warning.
// The remote values are in place before anything asks for them; a bad file is reported once and
// leaves every value at its default.
void InstallRemoteConfig(const Options& options) {
    if (options.remoteConfig.empty())
        return;
    auto config = sdk::LoadRemoteConfigFile(options.remoteConfig, std::cerr);
    for (const std::string& problem : tessel::RemoteConfigProblems(config->values())) {
        std::fprintf(stderr, "tessel-isles: remote configuration %s: %s\n",
                     options.remoteConfig.c_str(), problem.c_str());
    }
    sdk::RemoteConfig::SetCurrent(std::move(config));
}

void ChooseDataFolder(const Options& options, TemporaryFolder* throwaway) {
    if (!options.dataDir.empty()) {
        engine::Application::SetPersistentDataPath(options.dataDir);
        return;
    }
    std::string folder = engine::Application::DefaultDataPath(engine::Application::name());
    std::string problem = DataFolderProblem(folder);
    if (problem.empty())
        return;
    std::fprintf(stderr, "tessel-isles: warning: data folder %s: %s; progress will not be saved\n",
                 folder.c_str(), problem.c_str());
    if (!throwaway->Create().empty())
        engine::Application::SetPersistentDataPath(throwaway->path());
}

int RunHeadless(engine::World& world, const Options& options) {
    const tessel::StateDump::Json atStart = tessel::StateDump::Get().Build();
    float limit = options.seconds.value_or(options.script.empty() ? kDefaultHeadlessSeconds
                                                                  : kLongestRunSeconds);
    bool untilScriptEnds = !options.seconds && !options.script.empty();
    double scriptEnded = -1.0;
    long long frames = 0;
    while (world.time.unscaledTime < limit - 1e-6 && !engine::Application::quitRequested() &&
           !StopRequested()) {
        if (untilScriptEnds && !ScriptRunning(options)) {
            if (scriptEnded < 0)
                scriptEnded = world.time.unscaledTime;
            if (world.time.unscaledTime >= scriptEnded + kAfterScriptSeconds - 1e-6)
                break;
        }
        world.Step(kFrameSeconds);
        ++frames;
    }
    std::string summary = DescribeRun(atStart, tessel::StateDump::Get().Build());
    std::printf(
        "tessel-isles: ran scene \"%s\" headless for %.1f s of game time (%lld frames)%s%s\n",
        world.activeSceneName().c_str(), world.time.unscaledTime, frames,
        summary.empty() ? "" : ": ", summary.c_str());
    int status = 0;
    // A run stopped by a signal or by quitting ends where it is; only one that reached the
    // longest run stopped a script still playing.
    if (untilScriptEnds && ScriptRunning(options) && !StopRequested() &&
        !engine::Application::quitRequested()) {
        std::fprintf(stderr,
                     "tessel-isles: --script: %s was still playing after %.0f s of game time, "
                     "the longest run; stopped it there\n",
                     options.script.c_str(), kLongestRunSeconds);
        status = 1;
    }
    if (!options.screenshot.empty()) {
        std::string error;
        if (!engine::RenderScreenshot(options.screenshot, &error)) {
            std::fprintf(stderr, "tessel-isles: --screenshot: %s\n", error.c_str());
            return 1;
        }
        std::printf("tessel-isles: saved the last frame to %s\n", options.screenshot.c_str());
    }
    return status;
}

// Frames drawn in a window and the time the game's own work took for them (the update and the
// drawing calls; not the wait for the display), how far apart they were shown (in 0.1 ms steps
// up to a fifth of a second, so a run of any length keeps the same small table) and what the
// drawing backend was handed for them. The work is also kept in its parts: the update, building
// the frame (both the game's own CPU work) and the drawing calls, in which a software driver
// does the vertex work of the GPU and at times waits for its own threads (their time on this
// thread's CPU is kept apart, so that the wait shows).
struct DrawnFrames {
    static constexpr int kSpacingSteps = 2000;
    long long frames = 0;
    double workSeconds = 0.0;
    double updateSeconds = 0.0;
    double buildSeconds = 0.0;
    double submitSeconds = 0.0;
    double submitCpuSeconds = 0.0;
    long long spacings = 0;
    int spacingCounts[kSpacingSteps + 1] = {};
    double drawCalls = 0.0;
    double triangles = 0.0;

    void AddSpacing(double seconds) {
        int step = static_cast<int>(seconds * 10000.0 + 0.5);
        ++spacingCounts[step < 0 ? 0 : (step > kSpacingSteps ? kSpacingSteps : step)];
        ++spacings;
    }
    // The spacing in milliseconds that `share` of the frames stayed within.
    double SpacingMs(double share) const {
        long long wanted = static_cast<long long>(share * static_cast<double>(spacings) + 0.999);
        long long seen = 0;
        for (int step = 0; step <= kSpacingSteps; ++step) {
            seen += spacingCounts[step];
            if (seen >= wanted && seen > 0)
                return step / 10.0;
        }
        return 0.0;
    }
    double PerFrame(double total) const {
        return frames > 0 ? total / static_cast<double>(frames) : 0.0;
    }

    std::string Json() const {
        return "{\"frames\": " + std::to_string(frames) +
               ", \"averageMs\": " + std::to_string(PerFrame(workSeconds * 1000.0)) +
               ", \"updateMs\": " + std::to_string(PerFrame(updateSeconds * 1000.0)) +
               ", \"buildMs\": " + std::to_string(PerFrame(buildSeconds * 1000.0)) +
               ", \"submitMs\": " + std::to_string(PerFrame(submitSeconds * 1000.0)) +
               ", \"submitCpuMs\": " + std::to_string(PerFrame(submitCpuSeconds * 1000.0)) +
               ", \"p50Ms\": " + std::to_string(SpacingMs(0.50)) +
               ", \"p95Ms\": " + std::to_string(SpacingMs(0.95)) +
               ", \"p99Ms\": " + std::to_string(SpacingMs(0.99)) +
               ", \"drawCalls\": " + std::to_string(PerFrame(drawCalls)) +
               ", \"triangles\": " + std::to_string(PerFrame(triangles)) + "}";
    }
};

int RunWindowed(engine::World& world, engine::Window& window, const Options& options) {
    engine::ConnectWindowInput(window);
    using Clock = std::chrono::steady_clock;
    auto drawn = std::make_shared<DrawnFrames>();
    // The browser test reads the frame times from the page.
    engine::platform::ExposeText("frameTimes", [drawn] { return drawn->Json(); });
    engine::platform::ExposeText("frameTimes:reset", [drawn] {
        *drawn = {};
        return std::string();
    });
    // In the browser this never returns: the page's frames go on until it is closed, after
    // this stack is gone, so the frame holds copies of what it needs from it.
    auto seconds = options.seconds;
    auto last = std::make_shared<Clock::time_point>(Clock::now());
    // A hidden page pauses the game (it saves and notes the time) and its frames stop; shown
    // again, the game goes on from where it was, the time away not counted as a frame.
    engine::platform::OnPageHidden([last](bool hidden) {
        engine::Application::SetPaused(hidden);
        if (!hidden)
            *last = Clock::now();
    });
    engine::platform::RunFrames([&world, &window, seconds, drawn, last,
                                 lastShown = std::optional<Clock::time_point>()]() mutable {
        if (StopRequested() || !window.PumpEvents())
            return false;
        // Minimised, the game is paused (it saved and noted the time) and does not run: the
        // time away is paid as offline earnings when it is restored, not played as a frame.
        if (engine::Application::isPaused()) {
            window.WaitWhileHidden();
            *last = Clock::now();
            lastShown.reset();
            return true;
        }
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - *last).count();
        *last = now;
        world.Step(dt);
        if (window.visible()) {
            auto updated = Clock::now();
            window.Draw();
            drawn->workSeconds += std::chrono::duration<double>(Clock::now() - now).count();
            drawn->updateSeconds += std::chrono::duration<double>(updated - now).count();
            drawn->buildSeconds += window.lastDrawTimes().buildSeconds;
            drawn->submitSeconds += window.lastDrawTimes().submitSeconds;
            drawn->submitCpuSeconds += window.lastDrawTimes().submitCpuSeconds;
            ++drawn->frames;
            drawn->drawCalls += window.stats().drawCalls;
            drawn->triangles += window.stats().triangles;
            window.Present();
            auto shown = Clock::now();
            if (lastShown)
                drawn->AddSpacing(std::chrono::duration<double>(shown - *lastShown).count());
            lastShown = shown;
        } else {
            window.WaitWhileHidden();
            lastShown.reset();
        }
        return !(seconds && world.time.unscaledTime >= *seconds);
    });
    if (seconds && drawn->frames > 0) {
        std::printf(
            "tessel-isles: ran scene \"%s\" in a window for %.1f s (%lld frames, one every "
            "%.1f ms: p50 %.1f, p95 %.1f, p99 %.1f ms apart; the game's own work %.2f ms: "
            "update %.2f, building the frame %.2f, the drawing calls %.2f (%.2f of it on this "
            "thread's CPU); %.0f draw calls and %.0f triangles a frame)\n",
            world.activeSceneName().c_str(), world.time.unscaledTime, drawn->frames,
            world.time.unscaledTime * 1000.0 / static_cast<double>(drawn->frames),
            drawn->SpacingMs(0.50), drawn->SpacingMs(0.95), drawn->SpacingMs(0.99),
            drawn->PerFrame(drawn->workSeconds * 1000.0),
            drawn->PerFrame(drawn->updateSeconds * 1000.0),
            drawn->PerFrame(drawn->buildSeconds * 1000.0),
            drawn->PerFrame(drawn->submitSeconds * 1000.0),
            drawn->PerFrame(drawn->submitCpuSeconds * 1000.0), drawn->PerFrame(drawn->drawCalls),
            drawn->PerFrame(drawn->triangles));
    }
    if (!options.screenshot.empty()) {
        std::string error;
        if (!window.SaveScreenshot(options.screenshot, &error)) {
            std::fprintf(stderr, "tessel-isles: --screenshot: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

// A dump that cannot be written is reported, and the run fails.
bool WriteStateDump(const Options& options) {
    if (options.dumpState.empty())
        return true;
    std::string error;
    if (tessel::StateDump::Get().WriteFile(options.dumpState, &error))
        return true;
    std::fprintf(stderr, "tessel-isles: --dump-state: %s\n", error.c_str());
    return false;
}

}  // namespace

int RunApp(const Options& options) {
    // On the heap, not on this function's stack: in the browser the page's frames run the world
    // after this function has left (engine::platform::RunFrames), and its stack is reused.
    struct Run {
        TemporaryFolder throwawayData;  // outlives the world, which writes into it to the end
        engine::World world;
    };
    auto run = std::make_unique<Run>();
    TemporaryFolder& throwawayData = run->throwawayData;
    engine::World& world = run->world;
    engine::Application::SetName("tessel-isles");
    InstallRemoteConfig(options);
    if (options.printTuning)
        return tessel::PrintTuning(std::cout);

    CatchStopSignals();
    std::string script;
    if (!options.script.empty()) {
        std::string error;
        if (!engine::ReadInputScript(options.script, &script, &error)) {
            std::fprintf(stderr, "tessel-isles: --script %s\n", error.c_str());
            return 2;
        }
    }
    ChooseDataFolder(options, &throwawayData);
    if (options.seed)
        FixSeed(*options.seed);
    // The simulated ad network tosses its own coins, from the run's seed when one is given.
    sdk::AdNetworkConfig::SetCurrent({options.ads, options.seed.value_or(std::random_device{}())});
    content::RegisterContent(world);

    if (!world.HasScene(options.scene)) {
        std::fprintf(stderr, "tessel-isles: --scene: no scene named \"%s\" (scenes: %s)\n",
                     options.scene.c_str(), JoinNames(world.SceneNames()).c_str());
        return 2;
    }

    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        std::string why;
        if (engine::platform::HasDisplay())
            window = engine::Window::Open({}, &why);
        if (!window) {
            std::fprintf(stderr, "tessel-isles: no window (%s), running headless\n",
                         engine::platform::HasDisplay() ? why.c_str() : "no display found");
        }
    }
    engine::Application::SetHeadless(window == nullptr);
    // Every line of the script is checked on this screen before the scene loads, so that a bad
    // one stops the run before the game has touched its files.
    if (!options.script.empty()) {
        std::vector<engine::SimulatedStep> steps;
        std::string error;
        if (!engine::InputScript::Parse(script, options.script, &steps, &error)) {
            std::fprintf(stderr, "tessel-isles: %s\n", error.c_str());
            return 2;
        }
    }
    world.LoadSceneNow(options.scene);
    // The page's scripts (and the browser test) read the state dump as Module.tesselQuery("state").
    engine::platform::ExposeText("state", [] { return tessel::StateDump::Get().Build().dump(); });

    if (!options.script.empty()) {
        std::string error;
        if (!engine::InputScript::Play(script, options.script, &error)) {
            std::fprintf(stderr, "tessel-isles: %s\n", error.c_str());
            return 2;
        }
    }
    int code = window ? RunWindowed(world, *window, options) : RunHeadless(world, options);
    if (!WriteStateDump(options) && code == 0)
        code = 1;
    if (tessel::StateDump::Get().failedScriptDumps() > 0 && code == 0)
        code = 1;
    // The world, and with it every pending save, is closed on the way out.
    return StopRequested() ? 128 + stopSignal : code;
}

}  // namespace app
