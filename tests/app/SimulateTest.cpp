// The balance lab: simulated players on the real Main scene, a few game minutes each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SimReport.h"
#include "app/Simulate.h"
#include "engine/render/PngFile.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/TestWorld.h"

namespace {

using Json = app::SimJson;
using testing_support::TempDir;

Json Play(double minutes, std::uint32_t seed, std::shared_ptr<sdk::RemoteConfig> remote = nullptr,
          const std::string& keepDumps = "", bool dropInput = false) {
    TempDir data;
    app::RunSettings settings;
    settings.minutes = minutes;
    settings.seed = seed;
    settings.dataDir = data.str();
    settings.remote = std::move(remote);
    settings.keepDumps = keepDumps;
    settings.dropInput = dropInput;
    return app::PlayOneRun(settings);
}

Json PlayWith(app::RunSettings settings) {
    TempDir data;
    settings.dataDir = data.str();
    return app::PlayOneRun(settings);
}

Json WithoutWallTime(Json record) {
    record.erase("wallSeconds");
    return record;
}

Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

// Whether a dump shows a milestone of the report, read from the dump's own keys.
bool Holds(const Json& dump, const std::string& milestone) {
    if (milestone == "lessons done") {
        std::string step = dump["tutorial"]["step"].get<std::string>();
        return step == "done" || step == "off";
    }
    if (milestone.rfind("level ", 0) == 0)
        return dump["level"].get<int>() >= std::stoi(milestone.substr(6));
    int island = std::stoi(milestone.substr(6)) - 1;
    const Json& record = dump["islands"][static_cast<std::size_t>(island)];
    std::size_t area = milestone.find(" Area");
    if (area == std::string::npos)
        return record["purchased"].get<bool>();
    int areaType = std::stoi(milestone.substr(area + 5));
    for (const Json& entry : record["areas"]) {
        if (entry["type"].get<int>() == areaType)
            return entry["state"].get<std::string>() == "open";
    }
    return false;
}

// Two seeds played twice give the same records, and each milestone of the record is what the
// dumps of the run show: there at the time the record gives, not yet at the look before.
TEST(Simulate, RepeatsItselfAndAgreesWithTheDumpsOfTheRun) {
    TempDir dumps;
    std::vector<Json> first, second;
    for (std::uint32_t seed : {3u, 4u}) {
        std::filesystem::path folder = dumps.path() / std::to_string(seed);
        std::filesystem::create_directories(folder);
        first.push_back(Play(1.5, seed, nullptr, folder.string()));
        second.push_back(Play(1.5, seed));
    }
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(WithoutWallTime(first[i]).dump(), WithoutWallTime(second[i]).dump());
    app::ReportSettings report;
    report.strategy = "sensible";
    report.minutes = 1.5;
    std::vector<app::TuningRuns> a = {{"default", "", {}}}, b = {{"default", "", {}}};
    for (std::size_t i = 0; i < first.size(); ++i) {
        a[0].runs.push_back(WithoutWallTime(first[i]));
        b[0].runs.push_back(WithoutWallTime(second[i]));
    }
    EXPECT_EQ(app::SummariseRuns(report, a).dump(), app::SummariseRuns(report, b).dump());

    for (std::size_t i = 0; i < first.size(); ++i) {
        const Json& run = first[i];
        std::filesystem::path folder = dumps.path() / std::to_string(run["seed"].get<int>());
        ASSERT_TRUE(run["milestones"].contains("lessons done")) << run.dump();
        EXPECT_GT(run["placed"].get<int>(), 3);
        for (auto it = run["milestones"].begin(); it != run["milestones"].end(); ++it) {
            std::string file = it.key();
            std::replace(file.begin(), file.end(), ' ', '_');
            Json at = ReadJson(folder / (file + ".json"));
            ASSERT_TRUE(at.is_object()) << it.key();
            EXPECT_TRUE(Holds(at, it.key())) << it.key();
            EXPECT_NEAR(at["time"].get<double>(), it.value().get<double>(), 0.051) << it.key();
            if (std::filesystem::exists(folder / (file + ".before.json"))) {
                EXPECT_FALSE(Holds(ReadJson(folder / (file + ".before.json")), it.key()))
                    << it.key();
            }
        }
    }
}

// Free land: the second island opens within the first minute and a half, which the built-in prices
// never allow; the comparison report shows both, and draws its plots.
TEST(Simulate, FreeAreasOpenTheSecondIslandSoonerInTheComparison) {
    auto free = std::make_shared<sdk::LocalRemoteConfig>();
    free->Set("island_expand_prices",
              "A1(E1,0,1)-A1(E2,0,.9)-A1(E3,0,.75)-A1(E4,0,1)-A1(E5,0,1)-A1(E6,0,1)-"
              "A2(E1,0,1)-A2(E2,0,1)-A2(E3,0,1)");
    std::vector<app::TuningRuns> tunings = {
        {"default", "", {Play(1.5, 5)}}, {"free-areas", "free-areas.json", {Play(1.5, 5, free)}}};
    TempDir folder;
    app::ReportSettings report;
    report.folder = folder.str();
    report.strategy = "sensible";
    report.minutes = 1.5;
    ASSERT_EQ(app::WriteReport(report, tunings), "");
    Json summary = ReadJson(folder.path() / "report.json");
    const Json& islandA = summary["tunings"][0]["milestones"]["Island2"];
    const Json& islandB = summary["tunings"][1]["milestones"]["Island2"];
    EXPECT_EQ(islandA["reached"].get<int>(), 0);
    ASSERT_EQ(islandB["reached"].get<int>(), 1);
    EXPECT_LT(islandB["median"].get<double>(), 90.0);
    // An area both opened: the free one sooner.
    const Json& difference = summary["differences"]["Island1 Area2"];
    ASSERT_TRUE(difference.is_number());
    EXPECT_LE(difference.get<double>(), 0.0);

    std::ifstream md(folder.path() / "report.md");
    std::string text((std::istreambuf_iterator<char>(md)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("| Island2 | - | - | 0/1 |"), std::string::npos) << text;
    EXPECT_NE(text.find("difference |"), std::string::npos);
    for (const char* plot : {"money.png", "income.png", "level.png"}) {
        engine::PngImage image;
        std::string error;
        ASSERT_TRUE(engine::ReadPng((folder.path() / plot).string(), &image, &error)) << error;
        EXPECT_EQ(image.width, 960);
        EXPECT_EQ(image.height, 540);
    }
}

// The offers player watches what the game offers for a video (the timed offers, the upgrade
// cards' free levels) and the report shows them seen and accepted; with that help the land it
// buys comes no later than without. Runs repeat.
TEST(Simulate, TheOffersPlayerAcceptsOffersAndIsNoLater) {
    for (std::uint32_t seed : {1u, 2u}) {
        app::RunSettings settings;
        settings.minutes = 4.5;
        settings.seed = seed;
        Json sensible = PlayWith(settings);
        settings.strategy = sim::Strategy::Offers;
        Json offers = PlayWith(settings);
        EXPECT_EQ(WithoutWallTime(offers).dump(), WithoutWallTime(PlayWith(settings)).dump());

        EXPECT_EQ(offers["strategy"], "offers");
        EXPECT_GT(offers["offers"]["shown"].get<int>(), 0) << offers["offers"].dump();
        EXPECT_GT(offers["offers"]["accepted"].get<int>(), 0) << offers["offers"].dump();
        EXPECT_GT(offers["ads"]["rewarded"].get<int>(), 0) << offers["ads"].dump();
        EXPECT_EQ(sensible["offers"]["accepted"].get<int>(), 0);
        EXPECT_EQ(sensible["ads"]["rewarded"].get<int>(), 0);
        // Land and islands: every one the player without offers reached, reached no later.
        int compared = 0;
        for (auto it = sensible["milestones"].begin(); it != sensible["milestones"].end(); ++it) {
            if (it.key().rfind("Island", 0) != 0 || it.key().find(" Area") == std::string::npos)
                continue;
            ASSERT_TRUE(offers["milestones"].contains(it.key())) << seed << " " << it.key();
            EXPECT_LE(offers["milestones"][it.key()].get<double>(), it.value().get<double>())
                << seed << " " << it.key();
            ++compared;
        }
        EXPECT_GE(compared, 2) << sensible["milestones"].dump();

        app::ReportSettings report;
        report.strategy = "offers";
        report.minutes = settings.minutes;
        Json summary = app::SummariseRuns(report, {{"default", "", {offers}}});
        const Json& seen = summary["tunings"][0]["adsAndOffers"];
        EXPECT_GT(seen["offersShown"]["median"].get<double>(), 0.0) << seen.dump();
        EXPECT_GT(seen["offersAccepted"]["median"].get<double>(), 0.0) << seen.dump();
        EXPECT_GT(seen["rewardedVideos"]["median"].get<double>(), 0.0) << seen.dump();
    }
}

// The sessions player plays in sessions with time away between them: the game is closed and
// started again each time, greets the player with what the farm made meanwhile (collected), and
// play goes on from the saved farm; the report says so. Runs repeat.
TEST(Simulate, TheSessionsPlayerComesBackToItsFarm) {
    app::RunSettings settings;
    settings.strategy = sim::Strategy::Sessions;
    settings.minutes = 5.0;
    settings.sessionMinutes = 2.0;
    settings.awayMinutes = 35.0;  // more than the half hour after which the farm's earnings wait
    settings.seed = 3;
    Json run = PlayWith(settings);
    EXPECT_EQ(WithoutWallTime(run).dump(), WithoutWallTime(PlayWith(settings)).dump());

    const Json& sessions = run["sessions"];
    EXPECT_EQ(sessions["played"].get<int>(), 3) << sessions.dump();
    EXPECT_EQ(sessions["awayMinutes"].get<double>(), 35.0);
    EXPECT_EQ(sessions["offlineCards"].get<int>(), 2) << sessions.dump();
    EXPECT_GT(sessions["offlineEarnings"].get<long long>(), 0) << sessions.dump();
    EXPECT_EQ(run["offers"]["byOffer"].value("offline earnings", 0), 2) << run["offers"].dump();
    // Times are playing time: the run played its five minutes, and kept playing after each
    // return (money earned and land bought in the later sessions, from the farm it left).
    const Json& series = run["series"];
    ASSERT_FALSE(series.empty());
    EXPECT_GT(series.back()[0].get<double>(), 280.0);  // (it looks every few seconds)
    EXPECT_LE(series.back()[0].get<double>(), 310.0);
    long long moneyAtFirstReturn = 0;
    for (const Json& sample : series) {
        if (sample[0].get<double>() <= 125.0)
            moneyAtFirstReturn = sample[1].get<long long>();
    }
    bool laterLand = false;
    for (auto it = run["milestones"].begin(); it != run["milestones"].end(); ++it)
        laterLand = laterLand || (it.key().find(" Area") != std::string::npos &&
                                  it.value().get<double>() > 120.0);
    EXPECT_TRUE(laterLand || run["finalMoney"].get<long long>() > moneyAtFirstReturn)
        << run["milestones"].dump();
    EXPECT_TRUE(run["milestones"].contains("lessons done"));
    EXPECT_LT(run["milestones"]["lessons done"].get<double>(), 60.0);

    TempDir folder;
    app::ReportSettings report;
    report.folder = folder.str();
    report.strategy = "sessions";
    report.minutes = settings.minutes;
    ASSERT_EQ(app::WriteReport(report, {{"default", "", {run}}}), "");
    Json summary = ReadJson(folder.path() / "report.json");
    const Json& summed = summary["tunings"][0]["sessions"];
    EXPECT_EQ(summed["played"]["median"].get<double>(), 3.0) << summed.dump();
    EXPECT_GT(summed["offlineEarnings"]["median"].get<double>(), 0.0);
    std::ifstream md(folder.path() / "report.md");
    std::string text((std::istreambuf_iterator<char>(md)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("## Sessions"), std::string::npos) << text;
}

// With its input thrown away the player changes nothing: it tries to act (it wants to start,
// place, buy), but play never starts, no piece is placed, no money is spent.
TEST(Simulate, ThePlayerActsOnlyThroughInput) {
    Json run = Play(1.0, 6, nullptr, "", true);
    EXPECT_GT(run["moves"].get<int>(), 0);
    EXPECT_FALSE(run["milestones"].contains("lessons done"));
    EXPECT_EQ(run["placed"].get<int>(), 0);
    for (const Json& sample : run["series"])
        EXPECT_EQ(sample[1].get<long long>(), run["series"][0][1].get<long long>());
}

// A run told to stop at a milestone stops at the look that first shows it.
TEST(Simulate, ARunStopsAtItsMilestone) {
    app::RunSettings settings;
    settings.minutes = 5.0;
    settings.seed = 2;
    settings.until = "Island1 Area2";
    Json run = PlayWith(settings);
    ASSERT_TRUE(run["milestones"].contains("Island1 Area2")) << run["milestones"].dump();
    EXPECT_EQ(run["until"], "Island1 Area2");
    double reached = run["milestones"]["Island1 Area2"].get<double>();
    for (const Json& sample : run["series"])
        EXPECT_LE(sample[0].get<double>(), reached);
    EXPECT_FALSE(run["milestones"].contains("Island1 Area3"));
}

TEST(Simulate, CommandLineOfTheLab) {
    std::string error;
    auto options = app::ParseCommandLine(
        {"--simulate", "offers", "--minutes", "12.5", "--runs", "20", "--report", "out",
         "--compare", "b.json", "--until", "Island2 Area3"},
        &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->until, "Island2 Area3");
    EXPECT_EQ(options->simulate, "offers");
    EXPECT_FLOAT_EQ(options->minutes, 12.5f);
    EXPECT_EQ(options->runs, 20);
    EXPECT_EQ(options->report, "out");
    EXPECT_EQ(options->compare, "b.json");
    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    const Bad bad[] = {
        {{"--simulate", "lazy", "--report", "r"}, "--simulate: not one of"},
        {{"--simulate", "sensible"}, "needs --report"},
        {{"--simulate", "sensible", "--report", "r", "--minutes", "0"}, "--minutes"},
        {{"--simulate", "sensible", "--report", "r", "--runs", "0"}, "--runs"},
        {{"--report", "r"}, "go with --simulate"},
        {{"--compare", "b.json"}, "go with --simulate"},
        {{"--until", "Island3"}, "go with --simulate"},
        {{"--simulate", "sensible", "--report", "r", "--until", "Island9"}, "--until: not a"},
        {{"--simulate", "sensible", "--report", "r", "--until", "level 3"}, "--until: not a"},
        {{"--simulate", "sensible", "--report", "r", "--until", "Island2 Area7"}, "--until"},
    };
    for (const Bad& c : bad) {
        error.clear();
        EXPECT_FALSE(app::ParseCommandLine(c.args, &error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
