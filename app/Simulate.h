#pragma once

// The balance lab: simulated players on the real Main scene, headless, who look at the game only
// through the state dump and act only through pointer input (sim/Bot.h), and a report of how a
// tuning paces a player's first hour.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/CommandLine.h"
#include "sdk/RemoteConfig.h"
#include "sim/Bot.h"

namespace app {

using SimJson = nlohmann::ordered_json;

// One simulated player's run.
struct RunSettings {
    sim::Strategy strategy = sim::Strategy::Sensible;
    double minutes = 10.0;  // game time played
    // Stop once this milestone is reached (before the minutes are up); empty: play them all.
    std::string until;
    std::uint32_t seed = 1;
    std::string dataDir;  // a folder of its own; the run plays a new game there
    sdk::AdFillMode ads = sdk::AdFillMode::Fill;
    // The tuning; the built-in values when none.
    std::shared_ptr<sdk::RemoteConfig> remote;
    // Sessions: minutes played in one go, then minutes away before the game starts again.
    double sessionMinutes = 6.0;
    double awayMinutes = 40.0;
    // Write the dumps in which each milestone was first seen (and the look before) here.
    std::string keepDumps;
    // Throw the player's input away instead of feeding it (to show it acts in no other way).
    bool dropInput = false;
};

// Plays one run in this process with the remote values already in place and returns its record:
// milestones (game seconds), a sample of money, income and level every few seconds, stalls,
// pieces placed and discarded, ads and offers seen.
SimJson PlayOneRun(const RunSettings& settings);

// --simulate: runs --runs players in parallel processes (this program again, one run each), for
// one tuning or two (--compare), and writes the report folder. Returns the exit code.
int RunSimulation(const Options& options, const std::string& executable);

// --simulate-run (what each of those processes does): one run, its record written to a file.
int RunOneSimulation(const Options& options);

}  // namespace app
