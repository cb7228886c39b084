#pragma once

// The balance lab's report: the runs of one tuning or two summed up in report.md, report.json and
// plots of money, income and level against game time.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {

using ReportJson = nlohmann::ordered_json;

// Every run of one tuning (the records PlayOneRun returns).
struct TuningRuns {
    std::string label;
    std::string remoteConfig;
    std::vector<ReportJson> runs;
};

struct ReportSettings {
    std::string folder;
    std::string strategy;
    double minutes = 0.0;
    // Each run stopped at this milestone (empty: every run played its minutes).
    std::string until;
    double wallSeconds = 0.0;
    int parallel = 1;
};

// The report's figures as report.json holds them.
ReportJson SummariseRuns(const ReportSettings& settings, const std::vector<TuningRuns>& tunings);

// Writes report.md, report.json, money.png, income.png and level.png into the folder; a
// problem, or empty when all was written.
std::string WriteReport(const ReportSettings& settings, const std::vector<TuningRuns>& tunings);

// Game seconds as m:ss ("-" for none).
std::string MinutesSeconds(double seconds);

}  // namespace app
