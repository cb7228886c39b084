#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(AdsOptionTest, ChoosesHowTheSimulatedNetworkFillsAndRejectsAnythingElse) {
    struct Case {
        std::vector<std::string> args;
        std::optional<sdk::AdFillMode> mode;  // nothing: a bad argument
    };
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
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        if (c.mode) {
            ASSERT_TRUE(options.has_value()) << error;
            EXPECT_EQ(options->ads, *c.mode);
        } else {
            EXPECT_FALSE(options.has_value());
            EXPECT_NE(error.find("--ads"), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        }
    }
}

}  // namespace
