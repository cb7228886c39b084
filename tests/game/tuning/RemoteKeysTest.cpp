/*
 * Checks the messages given for remote configuration that cannot be used, and that the list of
 * known keys covers what the tuning reads. The first two tests pass key and text pairs to
 * RemoteConfigProblems and compare the lines it returns. The last one hands RemoteValues::Read a
 * configuration that only records the questions, then looks each recorded key up in
 * KnownRemoteKeys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/tuning/RemoteKeys.h"
#include "game/tuning/RemoteValues.h"
#include "sdk/RemoteConfig.h"

namespace {

using tessel::RemoteConfigProblems;

TEST(RemoteKeysTest, UnknownKeysAndUnreadableValuesAreNamed) {
    struct Case {
        const char* key;
        const char* text;
        const char* problem;  // empty: none
    };
    // Spaces around a whole number, an exponent in a number and capitals in a switch are accepted;
    // a fraction for a whole number, 1 for a switch and a decimal comma are not. An unknown key
    // gets a suggestion only when a known one is close, so music_volume has none.
    const Case cases[] = {
        {"tile_count_levl_complete", "12",
         "unknown key \"tile_count_levl_complete\", not used (did you mean "
         "\"tile_count_level_complete\"?)"},
        {"triangle_button_status", "false",
         "unknown key \"triangle_button_status\", not used (did you mean "
         "\"triange_button_status\"?)"},
        {"music_volume", "3", "unknown key \"music_volume\", not used"},
        {"shop_slot_button_version", "two",
         "\"shop_slot_button_version\": \"two\" is not a whole number; the default is used"},
        {"rate_us_request", "2.5",
         "\"rate_us_request\": \"2.5\" is not a whole number; the default is used"},
        {"discard_button_status", "1",
         "\"discard_button_status\": \"1\" is not true or false; the default is used"},
        {"offer_activate_time", "90,5",
         "\"offer_activate_time\": \"90,5\" is not a number; the default is used"},
        {"interstitial_timeout", "soon",
         "\"interstitial_timeout\": \"soon\" is not a whole number; the default is used"},
        // Readable values and text keys raise nothing.
        {"shop_slot_button_version", " 7 ", ""},
        {"offer_activate_time", "9e1", ""},
        {"discard_button_status", "TRUE", ""},
        {"rw_offer_funnel", "", ""},
        {"banner_toggle", "false", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems = RemoteConfigProblems({{c.key, c.text}});
        std::vector<std::string> expected;
        // With an empty problem the expected list stays empty, so the comparison also fails on an
        // unwanted message.
        if (c.problem[0] != '\0')
            expected.push_back(c.problem);
        EXPECT_EQ(problems, expected) << c.key << " = " << c.text;
    }
}

TEST(RemoteKeysTest, EachProblemIsOneLineInKeyOrderAndGoodKeysStayQuiet) {
    std::vector<std::string> problems = RemoteConfigProblems(
        {{"speed_offer_cooldown", "x"}, {"income_offer_cooldown", "45"}, {"zz_unused", "1"}});
    // Three keys go in and two lines come out, since 45 is a usable cooldown.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"speed_offer_cooldown\""), std::string::npos);
    EXPECT_NE(problems[1].find("\"zz_unused\""), std::string::npos);
}

// Records the keys the tuning asks for.
class AskedKeys : public sdk::RemoteConfig {
public:
    std::optional<std::string> Find(std::string_view key) const override {
        // The view is copied into a string because the set outlives the call. Answering nullopt
        // makes each key look unset, so reading goes on with the defaults.
        asked.insert(std::string(key));
        return std::nullopt;
    }
    // Find is const, so the set must be mutable to record. A key asked for twice counts once.
    mutable std::set<std::string> asked;
};

TEST(RemoteKeysTest, EveryKeyTheTuningReadsIsKnown) {
    AskedKeys config;
    static_cast<void>(tessel::RemoteValues::Read(config));  // only the keys it asks for count
    // This number changes with each key the tuning starts or stops reading.
    EXPECT_EQ(config.asked.size(), 30u);
    const auto& known = tessel::KnownRemoteKeys();
    for (const std::string& key : config.asked) {
        // Only this direction is checked: a known key that the tuning never reads would pass.
        EXPECT_TRUE(std::any_of(known.begin(), known.end(), [&](const tessel::RemoteKey& k) {
            return k.name == key;
        })) << key;
    }
}

}  // namespace
