// The first session killed midway: the real game plays the first-run lessons from a script of
// taps and drags at the points its own state dump gives, is killed (SIGKILL) while it goes on
// farming, and the same data folder is opened again: the lessons do not come back, the farm and
// the money are as saved, and the player goes on to open the second island.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/prefs/Preferences.h"
#include "game/persistence/PrefManager.h"
#include "tests/scenarios/FirstSession.h"

namespace first_session {
namespace {

namespace fs = std::filesystem;
using tutorial_test::Anchor;

// Runs the game headless with `arguments`, standard output and error into `log`.
pid_t StartGame(const std::vector<std::string>& arguments, const fs::path& log) {
    pid_t child = ::fork();
    if (child != 0)
        return child;
    std::freopen(log.c_str(), "w", stdout);
    std::freopen(log.c_str(), "a", stderr);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TESSEL_EXECUTABLE));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(TESSEL_EXECUTABLE, argv.data());
    ::_exit(127);
}

std::string At(const Json& point) {
    std::ostringstream text;
    text << point.at(0).get<float>() << " " << point.at(1).get<float>();
    return text.str();
}

class FirstSessionKillTest : public FirstSession {
protected:
    FirstSessionKillTest() {
        fs::create_directories(scratch());
        std::ofstream(remoteFile()) << Json{
            {"island_expand_prices", Remote("island_expand_prices")},
            {"plants_trade_data", Remote("plants_trade_data")},
            {"inter_toggle", "false"},
            {"discard_button_status",
             "false"}}.dump();
        remote->Set("discard_button_status", "false");
    }
    ~FirstSessionKillTest() override { fs::remove_all(scratch()); }

    std::string Remote(const std::string& key) { return remote->GetString(key, ""); }
    fs::path scratch() const {
        return dataDir.path().parent_path() / (dataDir.path().filename().string() + "-run");
    }
    fs::path remoteFile() const { return scratch() / "remote.json"; }

    // The game's own dump of a new game, from a short run on a folder of its own.
    Json ProbeNewGame() {
        fs::path probe = scratch() / "probe";
        fs::path dump = scratch() / "probe.json";
        pid_t game =
            StartGame({"--headless", "--seconds", "0.5", "--data-dir", probe.string(),
                       "--remote-config", remoteFile().string(), "--dump-state", dump.string()},
                      scratch() / "probe.log");
        int status = 0;
        ::waitpid(game, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream in(dump);
        return Json::parse(in);
    }

    // Taps and drags of the lessons at the probe's points, then farming on and on.
    std::string LessonScript(const Json& probe, const fs::path& dumpFile) {
        auto cell = [&](Anchor anchor) {
            for (const Json& each : probe["islands"][0]["cells"]) {
                if (each["coords"][0] == anchor.x && each["coords"][1] == anchor.y - 1)
                    return At(each["screen"]);
            }
            ADD_FAILURE() << "no cell below " << anchor.x << "," << anchor.y;
            return std::string("0 0");
        };
        auto slot = [&](int index) { return At(probe["shop"][index]["screen"]); };
        std::ostringstream script;
        script << "wait 0.5\ntap " << At(probe["ui"]["PlayButton"]["screen"]) << "\nwait 0.3\n";
        auto drag = [&](int from, Anchor to) {
            script << "press " << slot(from) << "\nmove " << cell(to) << " 0.4\nwait 0.1\n"
                   << "release\nwait 0.4\n";
        };
        for (int n = 0; n < 3; ++n)
            drag(n, tutorial_test::kLessonAnchors[n]);
        script << "tap " << At(probe["ui"]["FieldBuyButton_Wheat"]["screen"]) << "\nwait 0.4\n";
        script << "tap " << slot(0) << "\nwait 0.4\n";
        drag(0, tutorial_test::kBoughtPieceAnchor);
        script << "tap " << At(probe["islands"][0]["areas"][1]["screen"]) << "\nwait 2\n";
        script << "dump " << dumpFile.string() << "\nwait 86400\n";
        return script.str();
    }
};

TEST_F(FirstSessionKillTest, AGameKilledAfterTheLessonsGoesOnFromWhatWasSaved) {
    Json probe = ProbeNewGame();
    ASSERT_TRUE(probe.contains("shop"));
    fs::path scriptFile = scratch() / "lessons.txt";
    fs::path lessonsDump = scratch() / "lessons.json";
    std::ofstream(scriptFile) << LessonScript(probe, lessonsDump);

    pid_t game = StartGame({"--headless", "--data-dir", dataDir.str(), "--remote-config",
                            remoteFile().string(), "--script", scriptFile.string()},
                           scratch() / "lessons.log");
    // The dump is written while the game runs on: wait until it is whole.
    Json lessons;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (lessons.is_null() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(lessonsDump);
        lessons = Json::parse(in, nullptr, false);
        if (lessons.is_discarded())
            lessons = Json();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // farming, saving on
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended early";
    ASSERT_FALSE(lessons.is_null()) << "the lessons did not finish";
    EXPECT_EQ(lessons["tutorial"]["step"], "done");
    EXPECT_EQ(lessons["islands"][0]["areas"][1]["state"], "open");

    // The same folder opened again: a normal game with the farm as it was saved.
    Load();
    Frames(2);
    EXPECT_EQ(Step(), "off");
    EXPECT_EQ(engine::Preferences::GetInt("Tutorial", -1), 0);
    EXPECT_EQ(PiecesOnFarm(), 4);
    EXPECT_EQ(Dump()["islands"][0]["areas"][1]["state"], "open");
    EXPECT_EQ(Money(), tessel::PrefManager::GetMoney());
    EXPECT_GE(Money(), 60);
    StartPlaying();
    Frames(2);
    EXPECT_TRUE(Dump()["ui"]["DigButton"]["interactable"].get<bool>()) << "nothing locked";

    for (int area = 2; area <= 5; ++area) {
        SCOPED_TRACE("area " + std::to_string(area + 1));
        ASSERT_TRUE(WaitForMoney(30 + 10 * area, 90.0f)) << "money " << Money();
        TapArea(area);
        Wait(1.2f);
        EXPECT_EQ(AreaState(area), "open");
    }
    EXPECT_TRUE(Dump()["islands"][1]["purchased"].get<bool>()) << "the second island opened";
    EXPECT_TRUE(SavedGame()["islands"][1]["isPurchased"].get<bool>());
}

}  // namespace
}  // namespace first_session
