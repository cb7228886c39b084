// The real game killed at random instants while it saves every frame: each time, the saved game
// and the preference store open and hold a whole state, the last one saved or a newer one,
// never a torn file and never a new game; the preferences, committed about twice a second, are
// at most a second (of game time) behind the farm. TESSEL_KILLS sets how many kills and
// TESSEL_KILL_SEED the random instants, for longer runs by hand. The release build kills 200 times;
// a sanitized build, whose every start takes about a quarter of a second, 40 times, to watch the
// restarts for memory errors while the test stays short.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/SaveSoakScene.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/SavedGameFile.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using content::SaveSoak;
using tessel::GameData;

namespace {

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultKills = 40;
#else
constexpr int kDefaultKills = 200;
#endif

// The soak takes a step a frame, 60 frames a second of game time. A commit of the preferences
// waits for the one before it, so the file is at most two commit spacings behind.
constexpr int kStepsPerSecond = 60;
const int kMoneyLagSteps =
    static_cast<int>(2.0 * engine::PrefsStore::kCommitSpacingSeconds * kStepsPerSecond) + 1;

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// Starts the game on the soak scene with its standard error going to `errors`.
pid_t StartSoak(const fs::path& data, const fs::path& errors, const char* seconds) {
    pid_t child = ::fork();
    if (child != 0)
        return child;
    int null = ::open("/dev/null", O_WRONLY);
    int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (null < 0 || err < 0 || ::dup2(null, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
        ::_exit(126);
    ::execl(TESSEL_EXECUTABLE, TESSEL_EXECUTABLE, "--headless", "--scene", "SaveSoak", "--data-dir",
            data.c_str(), "--seconds", seconds, static_cast<char*>(nullptr));
    ::_exit(127);
}

// What one look at the data folder found.
struct Found {
    int step = 0;        // the saved game's step (0: no saved game yet)
    int moneySteps = 0;  // "Money" in steps
};

class KillTest : public ::testing::Test {
protected:
    KillTest() {
        fs::create_directories(data());
        previousSink_ =
            engine::Debug::SetSink([this](engine::LogLevel level, std::string_view line) {
                if (level != engine::LogLevel::Info)
                    logLines_.emplace_back(line);
            });
    }
    ~KillTest() override { engine::Debug::SetSink(previousSink_); }

    // Checks everything the killed run left; `last` is what the previous look found.
    Found Look(const Found& last) {
        Found found;
        const fs::path save = data() / "GameData.json";
        if (fs::exists(save)) {
            std::string error;
            auto records = tessel::JsonHelper::FromJson<GameData>(FileText(save), &error);
            EXPECT_TRUE(records && records->size() == 1) << "not a whole saved game: " << error;
            if (records && records->size() == 1) {
                found.step = SaveSoak::StepOf(records->front());
                GameData expected;
                tessel::AddMissingIslands(expected);
                if (found.step > 0)
                    SaveSoak::Apply(expected, found.step);
                EXPECT_EQ(records->front(), expected) << "the farm of step " << found.step;
            }
        }
        EXPECT_GE(found.step, last.step) << "the farm went back: a new game or an older save";

        {
            engine::PrefsStore prefs((data() / "prefs.db").string());
            EXPECT_TRUE(prefs.persistent());
            const int money = prefs.GetInt("Money", 0);
            EXPECT_EQ(money % SaveSoak::kMoneyPerStep, 0) << money;
            found.moneySteps = money / SaveSoak::kMoneyPerStep;
            // "Level" is set just after "Money" and committed with it.
            if (prefs.HasKey("Level")) {
                const int level = prefs.GetInt("Level");
                EXPECT_TRUE(level == found.moneySteps || level == found.moneySteps + 1)
                    << "level " << level << ", money steps " << found.moneySteps << ", farm step "
                    << found.step << ", last money steps " << last.moneySteps;
            }
        }
        EXPECT_GE(found.moneySteps, last.moneySteps) << "the money went back";
        EXPECT_LE(found.step, found.moneySteps + kMoneyLagSteps)
            << "the money is at most a second behind the farm";
        EXPECT_TRUE(logLines_.empty()) << logLines_.front();

        int temporaries = 0;
        for (const auto& entry : fs::directory_iterator(data())) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
            EXPECT_EQ(name.find(".unreadable"), std::string::npos) << name;
            temporaries += name.rfind(".GameData.json.tmp-", 0) == 0 ? 1 : 0;
        }
        EXPECT_LE(temporaries, 1) << "leftovers of cut-short writes are removed at the next start";
        return found;
    }

    fs::path data() const { return folder.path() / "data"; }
    fs::path errors() const { return folder.path() / "errors.txt"; }

    testing_support::TempDir folder;

private:
    std::vector<std::string> logLines_;
    engine::Debug::Sink previousSink_;
};

TEST_F(KillTest, AGameKilledWhileSavingKeepsAWholeSaveAndNeverStartsOver) {
    const int kills = FromEnvironment("TESSEL_KILLS", kDefaultKills);
    const unsigned seed =
        static_cast<unsigned>(FromEnvironment("TESSEL_KILL_SEED", int(std::random_device{}())));
    SCOPED_TRACE("TESSEL_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);

    // A first run shows how long the game takes to its first save on this machine.
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    pid_t first = StartSoak(data(), errors(), "3600");
    ASSERT_GT(first, 0);
    while (!fs::exists(data() / "GameData.json") &&
           Clock::now() - started < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto toFirstSave =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ASSERT_TRUE(fs::exists(data() / "GameData.json")) << FileText(errors());
    Found last = Look(Found{});
    // From while the game reads its files to well into its saving, with room for later starts
    // to be up to half again as slow as the first one when the machine gets busier.
    std::uniform_int_distribution<long long> instant(toFirstSave / 2, 2 * toFirstSave + 60000);

    int advanced = 0;
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        pid_t game = StartSoak(data(), errors(), "3600");
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(instant(random)));
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended by itself, status " << status << ": " << FileText(errors());
        EXPECT_EQ(FileText(errors()), "") << "after kill " << kill;
        Found found = Look(last);
        advanced += found.step > last.step ? 1 : 0;
        last = found;
    }
    // The kills must have come while the game was saving, not only before it started.
    RecordProperty("kills_while_saving", advanced);
    EXPECT_GT(advanced, kills / 10);

    // A run that ends on its own starts from the last save and leaves nothing behind.
    pid_t game = StartSoak(data(), errors(), "0.5");
    int status = 0;
    ::waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << FileText(errors());
    EXPECT_EQ(FileText(errors()), "");
    Found end = Look(last);
    EXPECT_GT(end.step, last.step);
    EXPECT_EQ(end.step, end.moneySteps) << "a clean exit writes the farm of the last frame";
    for (const auto& entry : fs::directory_iterator(data()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
}

TEST_F(KillTest, AnInterruptedGameSavesItsLastFrameAndSaysSoInItsExitCode) {
    Found last;
    for (int signal : {SIGTERM, SIGINT}) {
        pid_t game = StartSoak(data(), errors(), "3600");
        ASSERT_GT(game, 0);
        // Until this run has saved a farm of its own.
        const auto started = std::chrono::steady_clock::now();
        for (int step = last.step; step <= last.step && std::chrono::steady_clock::now() - started <
                                                            std::chrono::seconds(20);) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::string error;
            auto saved =
                tessel::JsonHelper::FromJson<GameData>(FileText(data() / "GameData.json"), &error);
            if (saved && saved->size() == 1)
                step = SaveSoak::StepOf(saved->front());
        }
        ::kill(game, signal);
        int status = 0;
        ::waitpid(game, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal) << status;
        EXPECT_EQ(FileText(errors()), "");
        Found found = Look(last);
        EXPECT_GT(found.step, last.step);
        EXPECT_EQ(found.step, found.moneySteps) << "the farm of the last frame is saved";
        last = found;
    }
}

}  // namespace
