/*
 * Pins down how app::ParseCommandLine answers: each bad argument list in a table must give no
 * options and an error naming the culprit, and one full list must land in the matching fields.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

struct BadCase {
    std::vector<std::string> args;
    // Searched for as a substring, so the wording around it may change freely.
    std::string errorMentions;
};

TEST(CommandLineTest, BadArgumentsNameTheArgument) {
    const BadCase cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "ten"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--seed", "99999999999"}, "--seed"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--headless", "--script"}, "--script"},
        // What was typed is quoted with its control characters escaped.
        {{"--bo\ngus"}, "--bo\\ngus"},
        {{"--seed", "1\n2\t"}, "1\\n2\\x09"},
    };
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine(c.args, &error).has_value()) << c.args[0];
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
        // A raw newline let through from "--bo\ngus" would split the message in two.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    auto o = app::ParseCommandLine(
        {"--headless", "--seconds", "2.5", "--data-dir", "/tmp/d", "--seed", "42", "--script",
         "s.txt", "--screenshot", "f.png", "--scene", "Demo", "--remote-config", "r.json"},
        &error);
    // Stops the test on failure, since the lines below dereference the optional.
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_FLOAT_EQ(*o->seconds, 2.5f);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->screenshot, "f.png");
    EXPECT_EQ(o->scene, "Demo");
    EXPECT_EQ(o->remoteConfig, "r.json");
    // An empty argument list is valid, and the scene then falls back to Main.
    EXPECT_EQ(app::ParseCommandLine({}, &error)->scene, "Main");
}

}  // namespace
