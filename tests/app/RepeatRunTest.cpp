// Headless runs are repeatable: the demo session played twice with the same seed ends in the
// same state dump, the same saved game and the same preferences.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "tests/support/TestWorld.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Plays the demo with --seed 1 in `folder` (its own data folder there); false when it failed.
bool PlayDemo(const std::string& folder) {
    std::string command = "cd '" + folder + "' && XDG_DATA_HOME='" + folder +
                          "/xdg' DISPLAY= WAYLAND_DISPLAY= '" + TESSEL_EXECUTABLE +
                          "' --headless --seed 1 --data-dir data --script '" + TESSEL_SOURCE_DIR +
                          "/scripts/demo-session.txt' --dump-state state.json >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(RepeatRunTest, TheDemoPlayedTwiceWithOneSeedEndsTheSameWay) {
    testing_support::TempDir first, second;
    ASSERT_TRUE(PlayDemo(first.str()));
    ASSERT_TRUE(PlayDemo(second.str()));

    std::string dump = ReadFile(first.str() + "/state.json");
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(ReadFile(second.str() + "/state.json"), dump) << "the same state dump";
    std::string saved = ReadFile(first.str() + "/data/GameData.json");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(ReadFile(second.str() + "/data/GameData.json"), saved) << "the same saved game";

    // The preferences the game keeps, but for the one that holds the wall-clock time of the
    // session ("OfflineEarnTime").
    engine::PrefsStore a(first.str() + "/data/prefs.db");
    engine::PrefsStore b(second.str() + "/data/prefs.db");
    const std::vector<std::string> ints = {"Money",
                                           "Level",
                                           "PlacedTileCount",
                                           "Tutorial",
                                           "OfferPanelIndex",
                                           "SpecificFieldButtonIndex",
                                           "LastActiveIsland",
                                           "FirstOfferActivated",
                                           "InterTimePass",
                                           "Sound",
                                           "Music",
                                           "Vibration"};
    for (const std::string& key : ints) {
        EXPECT_EQ(a.HasKey(key), b.HasKey(key)) << key;
        EXPECT_EQ(a.GetInt(key, -1), b.GetInt(key, -1)) << key;
    }
}

}  // namespace
