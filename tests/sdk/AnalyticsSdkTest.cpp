/*
 * Calls on four local SDK objects are recorded in one AnalyticsLog, which keeps them in memory and
 * appends each as a JSON line to analytics.jsonl under the persistent data path. The fixture tests
 * make calls through an SDK object and then compare log.calls() with the lines read back from the
 * file. Several of them push a limit: the kept calls, the parameters of an event, the size of the
 * file, or a disk that refuses the write. Those that expect a warning or an error swap the debug
 * sink for one that collects messages, and put the earlier sink back afterwards. The last test
 * covers the ad impression subscribers, which are reached through static functions and so must be
 * removed before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "sdk/AdImpressions.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/AppAnalytics.h"
#include "sdk/AttributionSdk.h"
#include "sdk/PublisherAnalytics.h"
#include "sdk/SocialSdk.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestWorld.h"

namespace {

class AnalyticsSdkTest : public ::testing::Test {
protected:
    // The path is set after the members are built, so the log cannot settle on its file at
    // construction; it has to look up the folder when it writes.
    AnalyticsSdkTest() { engine::Application::SetPersistentDataPath(dir.str()); }

    // A file that does not exist gives an empty list, which the tests with file writing switched
    // off rely on.
    std::vector<std::string> FileLines() const {
        std::vector<std::string> lines;
        std::ifstream in(dir.path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    engine::World world;
    testing_support::TempDir dir;
    // Declared ahead of the SDK objects that are given it, so it is built before them and
    // destroyed after them.
    sdk::AnalyticsLog log;
    sdk::LocalSocialSdk social{log};
    sdk::LocalPublisherAnalytics publisher{log};
    sdk::LocalAttributionSdk attribution{log};
    sdk::LocalAppAnalytics appAnalytics{log};
};

// Each row makes one call and gives the exact line it must produce, so key order and number format
// count too. Social, attribution and app analytics lines have no "level" key, while publisher
// lines carry it between "event" and "params".
TEST_F(AnalyticsSdkTest, EveryCallBecomesOneJsonLineInFileAndMemory) {
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // The rows run in this order, and the file is compared with them as a whole at the end. The
    // transaction amounts of about five billion do not fit in 32 bits, so they show that amounts
    // stay whole as 64-bit numbers.
    const Case cases[] = {
        {[&] { social.Init(); }, R"({"sdk":"social","call":"init","event":"","params":{}})"},
        {[&] {
             social.LogAppEvent("cash_spent",
                                {{"level", 3LL}, {"change_amount", -50LL}, {"source", "money"}});
         },
         R"({"sdk":"social","call":"log_app_event","event":"cash_spent","params":{"level":3,)"
         R"("change_amount":-50,"source":"money"}})"},
        {[&] {
             // The separate sum of 1.5 is expected as one more parameter, "value_to_sum", after
             // those passed in.
             social.LogAppEvent("purchase", {{"item", "pickaxe"}}, 1.5);
         },
         R"({"sdk":"social","call":"log_app_event","event":"purchase","params":{"item":"pickaxe",)"
         R"("value_to_sum":1.5}})"},
        {[&] { publisher.LevelStarted(10); },
         R"({"sdk":"publisher","call":"level_started","event":"level_started","level":10,)"
         R"("params":{}})"},
        {[&] { publisher.LevelCompleted(5); },
         R"({"sdk":"publisher","call":"level_completed","event":"level_completed","level":5,)"
         R"("params":{}})"},
        {[&] { publisher.LevelFailed(2); },
         R"({"sdk":"publisher","call":"level_failed","event":"level_failed","level":2,)"
         R"("params":{}})"},
        {[&] { publisher.Transaction("cash_earned", 4, 5000000000LL, 5000000120LL, "money"); },
         R"({"sdk":"publisher","call":"transaction","event":"cash_earned","level":4,)"
         R"("params":{"amount":5000000000,"final_amount":5000000120,"source":"money"}})"},
        {[&] {
             publisher.CustomEvent("area_unlocked", 7,
                                   {{"area_name", "field_area_3"}, {"island", "Island2"}});
         },
         R"({"sdk":"publisher","call":"custom_event","event":"area_unlocked","level":7,)"
         R"("params":{"area_name":"field_area_3","island":"Island2"}})"},
        {[&] { attribution.TrackEvent("abc123"); },
         R"({"sdk":"attribution","call":"track_event","event":"abc123","params":{}})"},
        {[&] { appAnalytics.SetAnalyticsCollectionEnabled(true); },
         R"({"sdk":"app_analytics","call":"set_collection_enabled","event":"",)"
         R"("params":{"enabled":true}})"},
        {[&] {
             appAnalytics.LogEvent("ad_impression",
                                   {{"ad_source", "network"}, {"value", 0.25}, {"count", 2LL}});
         },
         R"({"sdk":"app_analytics","call":"log_event","event":"ad_impression",)"
         R"("params":{"ad_source":"network","value":0.25,"count":2}})"},
        // A text that is not UTF-8 still gives a readable line.
        {[&] { attribution.TrackEvent("bad\xff"); },
         "{\"sdk\":\"attribution\",\"call\":\"track_event\",\"event\":\"bad\xEF\xBF\xBD\","
         "\"params\":{}}"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.call();
        expected.push_back(c.line);
        // Comparing sizes after every call shows that each one adds exactly one record, not merely
        // that the last record is right.
        ASSERT_EQ(log.calls().size(), expected.size());
        EXPECT_EQ(log.calls().back().ToJsonLine(), c.line);
        // Checks the expected text itself, so a typing slip in the table cannot pass for valid
        // JSON.
        EXPECT_TRUE(nlohmann::json::accept(c.line)) << c.line;
    }
    EXPECT_EQ(FileLines(), expected);
    // Picking out one SDK must leave out the others' calls and keep the rest in the order they
    // were made.
    std::vector<std::string> publisherEvents;
    for (const sdk::AnalyticsCall& call : log.CallsOf("publisher"))
        publisherEvents.push_back(call.event);
    EXPECT_EQ(publisherEvents,
              (std::vector<std::string>{"level_started", "level_completed", "level_failed",
                                        "cash_earned", "area_unlocked"}));
}

// The answers are checked straight after the request, so the callback has to run before
// CheckAndFixDependencies returns, and only once. The status is also written into the recorded
// call.
TEST_F(AnalyticsSdkTest, DependencyCheckAnswersWithTheConfiguredStatus) {
    for (sdk::DependencyStatus status :
         {sdk::DependencyStatus::Available, sdk::DependencyStatus::UnavailableMissing}) {
        appAnalytics.SetDependencyStatus(status);
        std::vector<sdk::DependencyStatus> answers;
        appAnalytics.CheckAndFixDependencies(
            [&](sdk::DependencyStatus s) { answers.push_back(s); });
        EXPECT_EQ(answers, std::vector<sdk::DependencyStatus>{status});
        EXPECT_EQ(log.calls().back().params["status"], sdk::DependencyStatusName(status));
    }
    // The check reported Available once already, yet the default app counts as initialized only
    // after its own call.
    EXPECT_FALSE(appAnalytics.defaultAppInitialized());
    appAnalytics.InitializeDefaultApp();
    EXPECT_TRUE(appAnalytics.defaultAppInitialized());
}

TEST_F(AnalyticsSdkTest, KeepsTheLatestCallsInMemory) {
    log.SetWritesFile(false);
    // Ten calls more than the log keeps: "0" to "9" drop out, which leaves "10" at the front.
    const int total = static_cast<int>(sdk::AnalyticsLog::kKeptCalls) + 10;
    for (int i = 0; i < total; ++i)
        attribution.TrackEvent(std::to_string(i));
    EXPECT_EQ(log.calls().size(), sdk::AnalyticsLog::kKeptCalls);
    EXPECT_EQ(log.calls().front().event, "10");
    EXPECT_EQ(log.calls().back().event, std::to_string(total - 1));
    EXPECT_TRUE(FileLines().empty());
    log.Clear();
    EXPECT_TRUE(log.calls().empty());
}

// Calls read part-way stay in step with what is kept after: the oldest ones go, the newest
// come, a call longer than most keeps its whole text, and a cleared log starts again.
TEST_F(AnalyticsSdkTest, KeptCallsReadInBetweenStayInStep) {
    log.SetWritesFile(false);
    for (int i = 0; i < 10; ++i)
        attribution.TrackEvent(std::to_string(i));
    ASSERT_EQ(log.calls().size(), 10u);
    EXPECT_EQ(log.calls().front().event, "0");
    const std::string longToken(5000, 'y');
    attribution.TrackEvent(longToken);
    EXPECT_EQ(log.calls().back().event, longToken);
    // In all 10 + 1 + (kKeptCalls - 5) calls are made, six more than are kept, so "0" to "5" go.
    // The calls "6" to "9" then hold places 0 to 3, and the long one is at index 4.
    const int more = static_cast<int>(sdk::AnalyticsLog::kKeptCalls) - 5;
    for (int i = 0; i < more; ++i)
        attribution.TrackEvent("later " + std::to_string(i));
    ASSERT_EQ(log.calls().size(), sdk::AnalyticsLog::kKeptCalls);
    EXPECT_EQ(log.calls().front().event, "6") << "the six oldest went";
    EXPECT_EQ(log.calls()[4].event, longToken);
    EXPECT_EQ(log.calls().back().event, "later " + std::to_string(more - 1));
    log.Clear();
    EXPECT_TRUE(log.calls().empty());
    // The first call after clearing must be the only one, with its own level and nothing left over
    // from the records before it.
    publisher.LevelStarted(3);
    ASSERT_EQ(log.calls().size(), 1u);
    EXPECT_EQ(log.calls().front().level, 3);
}

// An event given more parameters than it holds keeps the first ones and says so.
TEST_F(AnalyticsSdkTest, ParametersPastTheCapacityAreLeftOutWithAnError) {
    std::vector<std::string> errors;
    auto previous = engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    const char* const keys[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    // Keeps the list one key longer than the capacity, so that exactly the last Add fails; if the
    // capacity changes, this stops the build instead of letting the test check the wrong thing.
    static_assert(std::size(keys) == sdk::EventParameters::kCapacity + 1);
    sdk::EventParameters parameters;
    // Add returns true for "a" to "h" and false for "i", whose index 8 equals std::size(keys) - 1.
    for (std::size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(parameters.Add({keys[i], static_cast<long long>(i)}), i < std::size(keys) - 1);
    appAnalytics.LogEvent("crowded", parameters);
    // The sink writes into a local vector, so the earlier one has to be back before that vector
    // goes out of scope.
    engine::Debug::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    // The parameters do not know the event's name, so an error that names it must come from
    // LogEvent and not from the failed Add.
    EXPECT_NE(errors[0].find("crowded"), std::string::npos) << errors[0];
    EXPECT_EQ(log.calls().back().ToJsonLine(),
              R"({"sdk":"app_analytics","call":"log_event","event":"crowded","params":)"
              R"({"a":0,"b":1,"c":2,"d":3,"e":4,"f":5,"g":6,"h":7}})");
}

// With one-digit events every line is 66 characters and a line break, 67 bytes, so 29 lines fit in
// 2000 bytes. The 500 calls make 33500 bytes, enough for the file to move many times, and still
// only two files may remain.
TEST_F(AnalyticsSdkTest, TheFilePastItsLimitMovesToOneOlderFileAndNothingElseGrows) {
    constexpr std::size_t kLimit = 2000;
    log.SetMaxFileBytes(kLimit);
    const int total = 500;
    for (int i = 0; i < total; ++i)
        attribution.TrackEvent(std::to_string(i % 10));
    const auto current = dir.path() / "analytics.jsonl";
    const auto older = dir.path() / "analytics.jsonl.1";
    EXPECT_LE(std::filesystem::file_size(current), kLimit);
    EXPECT_LE(std::filesystem::file_size(older), kLimit);
    EXPECT_GT(std::filesystem::file_size(older), kLimit / 2) << "it moved only once full";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));

    // The newest calls are whole lines, in order, carried on from the older file.
    std::vector<std::string> lines;
    // The older file is read first, so that the lines come out in the order of the calls.
    for (const auto& file : {older, current}) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    ASSERT_FALSE(lines.empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With n lines left, line i belongs to call total - n + i. If 36 were left, the first
        // would be call 464 with event "4" and the last call 499 with event "9", so a gap or a
        // swap between the two files shows up.
        const int event = (total - static_cast<int>(lines.size()) + static_cast<int>(i)) % 10;
        EXPECT_EQ(nlohmann::json::parse(lines[i])["event"], std::to_string(event)) << i;
    }
}

// The full file cannot move (a folder holds the older file's name): the calls still go on the
// end of the file, past its limit, rather than being lost, and that is reported once.
TEST_F(AnalyticsSdkTest, AFullFileThatCannotMoveKeepsEveryLineAndSaysSoOnce) {
    // The folder has something in it, so a file cannot be renamed over it and a plain remove
    // cannot clear it away either.
    std::filesystem::create_directories(dir.path() / "analytics.jsonl.1" / "inside");
    constexpr std::size_t kLimit = 300;
    log.SetMaxFileBytes(kLimit);
    std::vector<std::string> warnings;
    auto previous = engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning)
            warnings.emplace_back(line);
    });
    // Only the first four lines, 67 bytes each, fit in 300 bytes, so the log meets the full file
    // again and again, but a single warning is allowed.
    for (int i = 0; i < 40; ++i)
        attribution.TrackEvent(std::to_string(i));
    engine::Debug::SetSink(previous);
    EXPECT_EQ(FileLines().size(), 40u);
    EXPECT_GT(std::filesystem::file_size(dir.path() / "analytics.jsonl"), kLimit);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot make room"), std::string::npos) << warnings[0];
}

TEST_F(AnalyticsSdkTest, UnwritableFileIsReportedOnceAndCallsAreStillKept) {
    // A plain file stands where the data path needs a folder, so nothing can be created below it.
    std::ofstream(dir.path() / "plain") << "x";
    engine::Application::SetPersistentDataPath((dir.path() / "plain" / "data").string());
    std::vector<std::string> warnings;
    auto previous = engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning)
            warnings.emplace_back(line);
    });
    attribution.TrackEvent("first");
    attribution.TrackEvent("second");
    engine::Debug::SetSink(previous);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("analytics.jsonl"), std::string::npos) << warnings[0];
    // Keeping a call in memory must not depend on the write: both calls are there although neither
    // reached a file.
    ASSERT_EQ(log.calls().size(), 2u);
    EXPECT_EQ(log.calls()[1].event, "second");
}

// A disk that takes only part of a line (here a file size limit a few bytes past the first line)
// leaves no half line: the file holds whole lines only, and the next line that fits goes on.
TEST_F(AnalyticsSdkTest, ALineIsWrittenWholeOrNotAtAll) {
    attribution.TrackEvent("first");
    const auto file = dir.path() / "analytics.jsonl";
    const auto firstSize = std::filesystem::file_size(file);
    std::vector<std::string> warnings;
    auto previous = engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning)
            warnings.emplace_back(line);
    });
    {
        // Leaves room for 20 bytes of the next line, which is far longer with its 200-letter
        // event. The limit ends with this block, so that "third" can be written in full.
        testing_support::FileSizeLimit limit(firstSize + 20);
        ASSERT_TRUE(limit.active());
        attribution.TrackEvent(std::string(200, 'x'));
    }
    attribution.TrackEvent("third");
    engine::Debug::SetSink(previous);
    EXPECT_EQ(warnings.size(), 1u) << "the cut line is reported";
    // A piece left from the cut line would stand in front of "third" and spoil that line, so this
    // exact match also shows that the 20 bytes were taken back.
    EXPECT_EQ(FileLines(),
              (std::vector<std::string>{
                  R"({"sdk":"attribution","call":"track_event","event":"first","params":{}})",
                  R"({"sdk":"attribution","call":"track_event","event":"third","params":{}})"}));
    EXPECT_EQ(log.calls().size(), 3u) << "every call is kept in memory";
}

// The line the log writes is the line of the JSON library, escapes and replaced bytes included.
TEST_F(AnalyticsSdkTest, TheWrittenLineIsTheLibrarysLine) {
    sdk::AnalyticsCall call{"app_analytics", "log_event", "quote\"back\\slash\ttab\x01",
                            std::nullopt, nlohmann::ordered_json::object()};
    call.params["utf8"] = "caf\xC3\xA9 \xF0\x9F\x8C\xBE\x7F";
    // Three kinds of bad UTF-8: a lead byte with no continuation, an encoded surrogate, and a code
    // point above U+10FFFF. The literal is split because a "c" directly after \x80 would be read
    // as another hex digit.
    call.params["broken"] =
        "a\xC3(b\xED\xA0\x80"
        "c\xF4\x90\x80\x80";
    call.params["negative"] = -5;
    // The largest unsigned 64-bit value, which would come out wrong if it were written as a signed
    // number.
    call.params["big"] = 18446744073709551615ULL;
    call.params["fraction"] = 0.1;
    call.params["yes"] = true;
    call.params["nothing"] = nullptr;
    call.params["list"] = {1, "two"};
    call.params["nested"] = {{"k", "v\n"}};
    // An ordered object writes its keys as they were inserted, so they must be added here in the
    // order the log writes them.
    nlohmann::ordered_json expected = nlohmann::ordered_json::object();
    expected["sdk"] = call.sdk;
    expected["call"] = call.call;
    expected["event"] = call.event;
    expected["params"] = call.params;
    const std::string line =
        expected.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    EXPECT_EQ(call.ToJsonLine(), line);
    call.level = 12;
    std::string appended = "before ";
    // The line must be added after the text already in the string. The level, missing from the
    // line before, now has to appear between "event" and "params".
    call.AppendJsonLine(appended);
    EXPECT_EQ(appended.substr(0, 7), "before ");
    EXPECT_NE(appended.find(R"("event":"quote\"back\\slash\ttab\u0001","level":12,"params")"),
              std::string::npos)
        << appended;
}

// The first report reaches both subscribers, and the second one then removes the first. The second
// report is heard by the remaining subscriber alone, and the third by nobody.
TEST(AdImpressionsTest, EverySubscriberHearsEachImpressionUntilItLeaves) {
    engine::World world;
    std::vector<std::string> heard;
    int first = sdk::AdImpressions::Subscribe(
        [&](const sdk::AdImpression& i) { heard.push_back("first " + i.adNetwork); });
    int second = 0;
    second = sdk::AdImpressions::Subscribe([&](const sdk::AdImpression& i) {
        heard.push_back("second " + i.adNetwork);
        // Leaving during a report does not stop the report in progress.
        sdk::AdImpressions::Unsubscribe(first);
    });
    sdk::AdImpressions::Report({"net1", "rewarded_video", "Default", "BID", 0.01});
    sdk::AdImpressions::Report({"net2", "banner", "Default", "BID", std::nullopt});
    // The callbacks refer to local variables, so both must have left before the test returns.
    sdk::AdImpressions::Unsubscribe(second);
    // An id that was never given out is ignored, just like the second removal of the first
    // subscriber during the "net2" report.
    sdk::AdImpressions::Unsubscribe(12345);
    sdk::AdImpressions::Report({"net3", "banner", "Default", "BID", 0.5});
    EXPECT_EQ(heard, (std::vector<std::string>{"first net1", "second net1", "second net2"}));
    EXPECT_EQ(sdk::AdImpressions::SubscriberCount(), 0u);
}

}  // namespace
