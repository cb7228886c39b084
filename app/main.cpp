/*
 * Turns the command line into one of several runs: help, version, simulation or the game itself.
 * The steps go from cheap to costly, and each one that applies returns at once. A bad option, a
 * path problem or a simulation this build lacks ends with exit code 2 and a line on standard
 * error; otherwise the chosen run supplies the exit code.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/StartChecks.h"
#include "content/Content.h"
#include "engine/core/Debug.h"
#ifdef TESSEL_SIMULATE
#include "app/Simulate.h"
#endif

namespace {

// The engine's warnings and errors, on standard error under the program's name.
void SendLogToStandardError() {
    engine::Debug::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Info)
            return;
        const char* kind = level == engine::LogLevel::Error ? "error" : "warning";
        // A string_view need not end in a null, so the length is passed along with the pointer.
        std::fprintf(stderr, "tessel-isles: %s: %.*s\n", kind, static_cast<int>(message.size()),
                     message.data());
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseCommandLine(args, &error);
    if (!options) {
        std::fprintf(stderr, "tessel-isles: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::vector<std::pair<std::string, std::string>> scenes;
        for (const content::SceneInfo& scene : content::Scenes())
            scenes.emplace_back(scene.name, scene.what);
        std::fputs(app::UsageText(scenes).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("tessel-isles %s\n", TESSEL_VERSION);
        return 0;
    }
    // Comes after help and version because it can create the data folder, which those two should
    // not leave behind.
    error = app::CheckPaths(*options);
    if (!error.empty()) {
        std::fprintf(stderr, "tessel-isles: %s\n", error.c_str());
        return 2;
    }
    SendLogToStandardError();
#ifdef TESSEL_SIMULATE
    if (!options->simulate.empty()) {
        // Tested first, so that a child process plays its one run instead of starting more
        // processes.
        if (!options->simulateRun.empty())
            return app::RunOneSimulation(*options);
        // Each simulated player runs in a process of its own: this program again.
        std::error_code ignored;
        // On failure this gives an empty path, and argv[0] is used instead.
        std::string self = std::filesystem::read_symlink("/proc/self/exe", ignored).string();
        return app::RunSimulation(*options, self.empty() ? std::string(argv[0]) : self);
    }
#else
    if (!options->simulate.empty()) {
        std::fprintf(stderr, "tessel-isles: --simulate is not part of this build\n");
        return 2;
    }
#endif
    return app::RunApp(*options);
}
