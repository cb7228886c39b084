#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kDefaultHeadlessSeconds = 10.0f;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && x[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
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

int RunHeadless(engine::World& world, const Options& options) {
    float seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
    long long frames = 0;
    while (world.time.unscaledTime < seconds - 1e-6 && !engine::Application::quitRequested()) {
        world.Step(kFrameSeconds);
        ++frames;
    }
    std::printf("tessel-isles: ran scene \"%s\" headless for %.1f s of game time (%lld frames)\n",
                world.activeSceneName().c_str(), world.time.unscaledTime, frames);
    return 0;
}

}  // namespace

int RunApp(const Options& options) {
    engine::World world;
    if (!options.dataDir.empty())
        engine::Application::SetPersistentDataPath(options.dataDir);
    if (options.seed)
        FixSeed(*options.seed);
    content::RegisterContent(world);

    if (!world.HasScene(options.scene)) {
        std::fprintf(stderr, "tessel-isles: --scene: no scene named \"%s\"\n",
                     options.scene.c_str());
        return 2;
    }

    bool headless = options.headless;
    if (!headless && !HasDisplay()) {
        std::printf("tessel-isles: no display found, running headless\n");
        headless = true;
    }
    engine::Application::SetHeadless(headless);
    world.LoadSceneNow(options.scene);
    return RunHeadless(world, options);
}

}  // namespace app
