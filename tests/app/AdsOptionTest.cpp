/*
 * Tests the --ads option at two levels: the parser alone, through a table of argument lists, and
 * the built executable, run headless in a shell and judged by the state it dumps as JSON.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/CommandLine.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(AdsOptionTest, ChoosesHowTheSimulatedNetworkFillsAndRejectsAnythingElse) {
    struct Case {
        std::vector<std::string> args;
        std::optional<sdk::AdFillMode> mode;  // nothing: a bad argument
    };
    // No arguments at all means Fill. The match is case-sensitive, so "Fill" is rejected, as are
    // an empty value and a final --ads with no value after it.
    const Case cases[] = {
        {{}, sdk::AdFillMode::Fill},
        {{"--ads", "fill"}, sdk::AdFillMode::Fill},
        {{"--ads", "nofill"}, sdk::AdFillMode::NoFill},
        {{"--ads", "flaky"}, sdk::AdFillMode::Flaky},
        {{"--ads", "Fill"}, std::nullopt},
        {{"--ads", "sometimes"}, std::nullopt},
        {{"--ads", ""}, std::nullopt},
        {{"--ads"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        auto options = app::ParseCommandLine(c.args, &error);
        // back() on an empty vector is undefined, hence the separate label for the first case.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        if (c.mode) {
            // ASSERT rather than EXPECT, because the next line dereferences the optional.
            ASSERT_TRUE(options.has_value()) << error;
            EXPECT_EQ(options->ads, *c.mode);
        } else {
            EXPECT_FALSE(options.has_value());
            EXPECT_NE(error.find("--ads"), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        }
    }
}

// The option reaches the network the game plays with: the banner of a run without fill never
// shows.
TEST(AdsOptionTest, TheRunPlaysWithTheChosenNetwork) {
    for (const char* mode : {"fill", "nofill"}) {
        SCOPED_TRACE(mode);
        testing_support::TempDir folder;
        std::string dump = folder.str() + "/dump.json";
        // Emptying both display variables keeps the run from reaching a desktop session.
        std::string command = std::string("DISPLAY= WAYLAND_DISPLAY= '") + TESSEL_EXECUTABLE +
                              "' --headless --seconds 1 --ads " + mode + " --data-dir '" +
                              folder.str() + "' --dump-state '" + dump + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(dump);
        // A missing dump or key throws here, which fails the test.
        nlohmann::json ads = nlohmann::json::parse(in).at("ads");
        EXPECT_EQ(ads.at("bannerShown"), std::string(mode) == "fill");
    }
}

}  // namespace
