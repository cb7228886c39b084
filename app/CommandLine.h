#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/AdNetworkConfig.h"

namespace app {

// The longest headless run, in seconds of game time (one day): the most --seconds takes, and
// where a script without --seconds is stopped if it is still playing.
constexpr float kLongestRunSeconds = 86400.0f;

// What the command line asks for.
struct Options {
    bool headless = false;
    std::optional<float> seconds;  // run this much game time, then exit
    std::string dataDir;
    std::string remoteConfig;
    std::optional<std::uint32_t> seed;
    std::string script;
    std::string screenshot;
    std::string dumpState;  // write the state dump here when the run ends
    std::string scene = "Main";
    bool printTuning = false;
    sdk::AdFillMode ads = sdk::AdFillMode::Fill;
    bool help = false;
    bool version = false;
    // The balance lab: simulated players (strategy name), game minutes each, how many, where
    // the report goes, a second tuning to compare with.
    std::string simulate;
    float minutes = 40.0f;
    int runs = 10;
    std::string report;
    std::string compare;
    // Each simulated player stops once it has reached this milestone ("Island3", "level 5",
    // "Island1 Area4", "lessons done"), or after --minutes.
    std::string until;
    // One simulated run, its record written to this file (what each lab process does).
    std::string simulateRun;
};

// The levels the balance lab's milestone table shows.
const std::vector<int>& MilestoneLevels();
// A milestone of the balance lab: "lessons done", "level N" (N one of MilestoneLevels),
// "IslandN" or "IslandN AreaM" (N from 1 to 7, M from 2 to 6).
bool IsMilestone(const std::string& name);

// Parses arguments (without the program name). On a bad argument returns nothing and sets
// `error` to a one-line message naming it.
[[nodiscard]] std::optional<Options> ParseCommandLine(const std::vector<std::string>& args,
                                                      std::string* error);

// The --help text; `scenes` are the (name, what it shows) pairs --scene takes.
std::string UsageText(const std::vector<std::pair<std::string, std::string>>& scenes);

}  // namespace app
