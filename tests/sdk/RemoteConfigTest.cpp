/*
 * Checks how remote values travel from text to typed reads. Parsers turn a single text into an
 * int, bool or float or refuse it; a config holds texts and parses them at each typed read,
 * falling back to the caller's default; JSON and file loading fill such a config. The table tests
 * stream the offending text into the failure message, so a broken row can be told from its
 * neighbours. The last test covers which config is current when worlds nest.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "sdk/RemoteConfig.h"
#include "tests/support/TestWorld.h"

namespace {

using sdk::LocalRemoteConfig;

// An expected nullopt means the parser must refuse the text, which is distinct from parsing it as
// 0.
struct IntCase {
    const char* text;
    std::optional<int> expected;
};

TEST(RemoteConfigParsing, WholeNumbers) {
    // Blanks around the number are skipped, but blanks inside it, as in "- 5", refuse it. The
    // limits are tried from both sides: 2147483647 is accepted and 2147483648, one more, is
    // refused rather than wrapped or clamped.
    const IntCase cases[] = {
        {"7", 7},
        {"-12", -12},
        {"+3", 3},
        {"  42\t\n", 42},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"- 5", std::nullopt},
        {"5 5", std::nullopt},
        {"7.0", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sdk::ParseRemoteInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

struct BoolCase {
    const char* text;
    std::optional<bool> expected;
};

TEST(RemoteConfigParsing, Switches) {
    // Letter case is ignored but the whole word must match, so "t" and "truee" are refused, and so
    // are the digits 1 and 0.
    const BoolCase cases[] = {
        {"true", true},     {"TRUE", true},          {"tRuE", true},      {"false", false},
        {"False", false},   {"1", std::nullopt},     {"0", std::nullopt}, {"yes", std::nullopt},
        {"", std::nullopt}, {"truee", std::nullopt}, {"t", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sdk::ParseRemoteBool(c.text), c.expected) << '"' << c.text << '"';
    }
}

struct FloatCase {
    const char* text;
    std::optional<float> expected;
};

TEST(RemoteConfigParsing, RealNumbersUseThePointWhateverTheLanguage) {
    // The comparison is exact, so "0.1" must give the very float that the literal 0.1f gives.
    // "1e39" fits a double but exceeds the largest float, about 3.4e38, and must be refused
    // instead of becoming infinity.
    const FloatCase cases[] = {
        {"90.5", 90.5f},         {"240", 240.0f},        {" -1.5 ", -1.5f},
        {"+2.25", 2.25f},        {".9", 0.9f},           {"5.", 5.0f},
        {"1e2", 100.0f},         {"2.5E-1", 0.25f},      {"1e+1", 10.0f},
        {"0.1", 0.1f},           {"90,5", std::nullopt}, {"1,000", std::nullopt},
        {"", std::nullopt},      {".", std::nullopt},    {"e5", std::nullopt},
        {"1e", std::nullopt},    {"inf", std::nullopt},  {"nan", std::nullopt},
        {"1e39", std::nullopt},  {"--1", std::nullopt},  {"0x1p3", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sdk::ParseRemoteFloat(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(RemoteConfig, ReadsFallBackToTheDefaultOneByOne) {
    LocalRemoteConfig config;
    config.Set("int", "12");
    config.Set("bad_int", "twelve");
    config.Set("text", "");
    config.Set("switch", "FALSE");
    config.Set("real", "1.5");

    EXPECT_EQ(config.GetInt("int", 3), 12);
    EXPECT_EQ(config.GetInt("bad_int", 3), 3);
    EXPECT_EQ(config.GetInt("absent", 3), 3);
    // A key set to an empty text counts as present, so the default is not used; read as a float
    // further down, the same text does not parse and the default is.
    EXPECT_EQ(config.GetString("text", "default"), "");
    EXPECT_EQ(config.GetString("absent", "default"), "default");
    EXPECT_EQ(config.GetString("int", "default"), "12");
    EXPECT_FALSE(config.GetBool("switch", true));
    // "12" is no switch, so the default comes back; a nonzero number is not taken as true.
    EXPECT_TRUE(config.GetBool("int", true));
    EXPECT_EQ(config.GetFloat("real", 9.0f), 1.5f);
    EXPECT_EQ(config.GetFloat("text", 9.0f), 9.0f);
}

TEST(RemoteConfigJson, TextsNumbersAndSwitchesBecomeTexts) {
    std::string reason;
    auto config = sdk::ParseRemoteConfigJson(
        R"({"a": "m-s", "b": 7, "c": 90.5, "d": true, "e": false, "f": "", "g": -3})", &reason);
    // Stops here on failure, because the lines below dereference the config.
    ASSERT_TRUE(config) << reason;
    EXPECT_EQ(config->Find("a"), "m-s");
    EXPECT_EQ(config->GetInt("b", 0), 7);
    EXPECT_EQ(config->GetFloat("c", 0.0f), 90.5f);
    EXPECT_TRUE(config->GetBool("d", false));
    EXPECT_FALSE(config->GetBool("e", true));
    EXPECT_EQ(config->Find("f"), "");
    EXPECT_EQ(config->GetInt("g", 0), -3);
    // A missing key gives nullopt, while "f" above is found with an empty text.
    EXPECT_EQ(config->Find("h"), std::nullopt);
}

TEST(RemoteConfigJson, AMalformedTextIsRejectedWhole) {
    // The last two are valid JSON, but their top level is not an object, so they are refused as
    // well.
    const char* texts[] = {
        "", "{", "not json", "[1, 2]", "\"text\"",
    };
    for (const char* text : texts) {
        std::string reason;
        EXPECT_FALSE(sdk::ParseRemoteConfigJson(text, &reason)) << text;
        EXPECT_FALSE(reason.empty()) << text;
    }
}

TEST(RemoteConfigJson, AValueOfTheWrongKindCostsOnlyItsKey) {
    // The bad value sits between two good keys, so reading "c" afterwards shows that parsing went
    // on past it.
    for (const char* bad : {"[1]", "{\"c\": 1}", "null"}) {
        const std::string text = std::string(R"({"a": "1", "b": )") + bad + R"(, "c": 3})";
        std::string reason;
        std::vector<std::string> dropped;
        auto config = sdk::ParseRemoteConfigJson(text, &reason, &dropped);
        ASSERT_TRUE(config) << text;
        EXPECT_EQ(config->values().size(), 2u) << text;
        EXPECT_EQ(config->GetInt("c", 0), 3) << text;
        EXPECT_EQ(config->Find("b"), std::nullopt) << text;
        ASSERT_EQ(dropped.size(), 1u) << text;
        // The entry for a dropped value has to name its key in quotes.
        EXPECT_NE(dropped[0].find("\"b\""), std::string::npos) << dropped[0];
    }
}

TEST(RemoteConfigFile, AGoodFileGivesItsValues) {
    testing_support::TempDir dir;
    std::string path = dir.str() + "/remote.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load below.
    std::ofstream(path) << R"({"tile_count_level_complete": "4"})";
    std::ostringstream errors;
    auto config = sdk::LoadRemoteConfigFile(path, errors);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(config->GetInt("tile_count_level_complete", 10), 4);
}

TEST(RemoteConfigFile, ABadFileIsReportedOnceAndGivesOnlyDefaults) {
    testing_support::TempDir dir;
    std::string malformed = dir.str() + "/malformed.json";
    // The known key comes before the break, so the default of 10 expected below proves that
    // nothing read ahead of the error is kept.
    std::ofstream(malformed) << R"({"tile_count_level_complete": "4", "broken": )";
    std::string list = dir.str() + "/list.json";
    std::ofstream(list) << R"(["tile_count_level_complete", "4"])";
    std::string empty = dir.str() + "/empty.json";
    std::ofstream(empty) << "";
    // A pipe with no writer, a device without end and a file too large are refused at once.
    std::string pipe = dir.str() + "/pipe.json";
    // Opening a pipe for reading normally waits for a writer, so a loader that did so would hang
    // the test rather than fail it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string large = dir.str() + "/large.json";
    // Well-formed JSON, so only its size can get it refused: the filler alone is as long as the
    // limit, and the 9 characters around it go over.
    std::ofstream(large) << R"({"a": ")" << std::string(sdk::kMaxRemoteConfigBytes, 'x') << "\"}";
    const std::string paths[] = {malformed, list, empty, dir.str() + "/missing.json",
                                 dir.str(), pipe, large, "/dev/zero"};
    for (const auto& path : paths) {
        std::ostringstream errors;
        auto config = sdk::LoadRemoteConfigFile(path, errors);
        // Even a failed load returns a config, an empty one, so callers can read defaults without
        // a null check.
        ASSERT_TRUE(config) << path;
        EXPECT_TRUE(config->values().empty()) << path;
        EXPECT_EQ(config->GetInt("tile_count_level_complete", 10), 10) << path;
        std::string report = errors.str();
        EXPECT_NE(report.find(path), std::string::npos) << report;
        // The first newline must be the last character. An empty report would pass this too, since
        // npos equals 0 - 1 in size_t; the search for the path above rules that out.
        EXPECT_EQ(report.find('\n'), report.size() - 1) << "one line: " << report;
    }
}

TEST(RemoteConfig, TheInstalledConfigurationIsTheOneReadInItsOwnWorld) {
    engine::World world;
    auto config = std::make_shared<LocalRemoteConfig>();
    config->Set("k", "5");
    // The config is installed while `world` is current, so it belongs to that world and the nested
    // one below does not see it.
    sdk::RemoteConfig::SetCurrent(config);
    EXPECT_EQ(sdk::RemoteConfig::Current().GetInt("k", 0), 5);
    {
        engine::World other;  // current while it lives, with the defaults
        EXPECT_EQ(sdk::RemoteConfig::Current().GetInt("k", 0), 0);
    }
    // Once `other` is destroyed the outer world is current again, with its config untouched.
    EXPECT_EQ(sdk::RemoteConfig::Current().GetInt("k", 0), 5);
}

}  // namespace
