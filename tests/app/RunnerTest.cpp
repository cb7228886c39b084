// The executable as a player meets it: bad arguments and bad script lines are caught before the
// game plays, with one line on standard error and exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Unprivileged.h"

namespace {

// Runs the built executable as a separate process and compares its exit code and messages with
// what a player should get. A test writes its input files into a folder of its own, RunGame turns
// the arguments into a shell command and collects standard error, and the wait status of the shell
// becomes the exit code. An exit code of -1 means that the pipe could not be opened or the shell
// did not exit normally, so it matches no expected result. OutputOf does the same for standard
// output but keeps no exit code. PlayDemo builds on RunGame and hands back the state dump as
// parsed JSON.
struct GameRun {
    int exitCode = -1;
    std::string errors;  // standard error
};

// The shell takes everything between single quotes literally except a single quote, so that one
// character closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the game in `folder` with its default data folder under `xdgDataHome`.
GameRun RunGame(const std::vector<std::string>& args, const std::string& folder,
                const std::string& xdgDataHome) {
    // The run starts inside the folder, so scripts can be named without a path and files the game
    // writes by relative name land there. The assignments hold for this one command only.
    std::string command = "cd " + Quoted(folder) + " && XDG_DATA_HOME=" + Quoted(xdgDataHome) +
                          " DISPLAY= WAYLAND_DISPLAY= " + Quoted(TESSEL_EXECUTABLE);
    for (const std::string& a : args)
        command += " " + Quoted(a);
    // The order matters: standard error is first pointed at the pipe, then standard output is sent
    // away. The other way round both would go to /dev/null and the errors would look empty in
    // every run.
    command += " 2>&1 >/dev/null";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[512];
    // A line longer than 511 characters arrives in several pieces, which are joined in order.
    // Reading to the end before pclose keeps the game from being stopped by a full or closed pipe.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.errors += buffer;
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Replaces every occurrence from left to right. The word to replace must not be empty, because an
// empty one is found at every position and the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // word is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to), at += to.size();
    return text;
}

// Googletest builds a new fixture for each test, so scripts and saved games of one test are not
// seen by another.
class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() {
        // A plain file in a place where tests ask for a folder: it makes creating anything below
        // it fail with "Not a directory".
        std::ofstream(folder.str() + "/file") << "not a folder";
        std::filesystem::create_directories(folder.str() + "/data");
    }
    // A script file in the test's folder.
    void Script(const std::string& name, const std::string& text) {
        // The unnamed stream is destroyed at the end of the statement, which writes and closes the
        // file before a run can read it.
        std::ofstream(folder.str() + "/" + name, std::ios::binary) << text;
    }

    testing_support::TempDir folder;
};

TEST_F(RunnerTest, BadArgumentsAndScriptLinesStopTheRunWithOneLine) {
    Script("key.txt", "wait 1\nkey Bogus\n");
    Script("move.txt", "# hover first\nmove 3 4\n");
    // Columns run from 0 to 1079, so 1080 is the first one off the screen.
    Script("wide.txt", "tap 1080 960\n");
    Script("high.txt", "wait 0.5\npress 10 -1\n");
    Script("binary.txt", std::string("wait 1\n\x01\x02\x89PNG\0\n", 13));
    // The byte e9 on its own is not valid UTF-8. It stands in a comment line, so this also checks
    // that comments must be text.
    Script("latin1.txt", "wait 1\n# caf\xe9\n");
    // One second more than the longest wait allowed, after a valid line.
    Script("long.txt", "tap 540 200\nwait 86401\n");
    struct Case {
        std::vector<std::string> args;  // {dir} is the test's folder
        std::string error;              // the one line on standard error, in full
        int exitCode;
    };
    // Scripts given without a folder must appear in the message just as they were typed, and the
    // number behind the name is the line at fault.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument: --bogus (try --help)", 2},
        {{"--seconds", "86401"},
         "--seconds: not a number of seconds from 0 to 86400 (one day): 86401",
         2},
        {{"--screenshot", "{dir}/nowhere/shot.png"},
         "--screenshot {dir}/nowhere/shot.png: no folder {dir}/nowhere to save it in",
         2},
        {{"--screenshot", "{dir}/data"}, "--screenshot {dir}/data: is a folder, not a file", 2},
        {{"--dump-state", "{dir}/nowhere/state.json"},
         "--dump-state {dir}/nowhere/state.json: no folder {dir}/nowhere to save it in",
         2},
        {{"--dump-state", "{dir}/data"}, "--dump-state {dir}/data: is a folder, not a file", 2},
        {{"--data-dir", "--headless"}, "--data-dir needs a value, not the option --headless", 2},
        {{"--script", "--seconds", "5"}, "--script needs a value, not the option --seconds", 2},
        {{"--data-dir", "{dir}/file/game"},
         "--data-dir {dir}/file/game: cannot create the folder (Not a directory)",
         2},
        {{"--data-dir", "{dir}/file"}, "--data-dir {dir}/file: is a file, not a folder", 2},
        {{"--script", "{dir}/data"}, "--script {dir}/data: is a folder, not a script file", 2},
        {{"--script", "{dir}/missing.txt"},
         "--script {dir}/missing.txt: cannot read the file (No such file or directory)",
         2},
        {{"--script", "key.txt"},
         "key.txt:2: unknown key \"Bogus\" (keys: a-z, 0-9, f1-f12, escape, space, return, tab, "
         "backspace, delete, insert, home, end, pageup, pagedown, left, right, up, down, "
         "leftshift, rightshift, leftctrl, rightctrl, leftalt, rightalt, acback)",
         2},
        {{"--script", "move.txt"}, "move.txt:2: move without a press (press X Y first)", 2},
        {{"--script", "wide.txt"}, "wide.txt:1: tap: 1080 960 is outside the 1080x1920 screen", 2},
        {{"--script", "high.txt"}, "high.txt:2: press: 10 -1 is outside the 1080x1920 screen", 2},
        {{"--script", "binary.txt"}, "binary.txt:2: not a line of text (is this a script?)", 2},
        {{"--script", "latin1.txt"}, "latin1.txt:2: not a line of text (is this a script?)", 2},
        {{"--script", "long.txt"},
         "long.txt:2: wait: at most 86400 seconds (one day), the longest run",
         2},
    };
    for (const Case& c : cases) {
        // Rows that bring their own --data-dir give the option twice, and the expected message is
        // about the second value.
        std::vector<std::string> args = {"--headless", "--data-dir", folder.str() + "/data"};
        for (const std::string& a : c.args)
            args.push_back(Replace(a, "{dir}", folder.str()));
        GameRun run = RunGame(args, folder.str(), folder.str() + "/xdg");
        // The last argument tells which row failed; the remaining rows are still run.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back();
        // The whole text is compared, including the newline, so a second line of output would fail
        // the row as well.
        EXPECT_EQ(run.errors, "tessel-isles: " + Replace(c.error, "{dir}", folder.str()) + "\n");
    }
}

TEST_F(RunnerTest, AnUnknownSceneListsTheScenesThereAre) {
    GameRun run =
        RunGame({"--headless", "--scene", "Nowhere", "--data-dir", folder.str() + "/data"},
                folder.str(), folder.str() + "/xdg");
    EXPECT_EQ(run.exitCode, 2);
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test. The rest of the list is left open so that new scenes do not break it.
    EXPECT_EQ(run.errors.rfind("tessel-isles: --scene: no scene named \"Nowhere\" (scenes: ", 0),
              0u)
        << run.errors;
    EXPECT_NE(run.errors.find("Demo"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Main"), std::string::npos) << run.errors;
}

// Standard output of a run (standard error dropped).
std::string OutputOf(const std::vector<std::string>& args, const std::string& folder) {
    // XDG_DATA_HOME is left as inherited here, unlike in RunGame; the only use is --help. A failed
    // run is not reported, so callers have to check the text they get.
    std::string command =
        "cd " + Quoted(folder) + " && DISPLAY= WAYLAND_DISPLAY= " + Quoted(TESSEL_EXECUTABLE);
    for (const std::string& a : args)
        command += " " + Quoted(a);
    command += " 2>/dev/null";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        out += buffer;
    ::pclose(pipe);
    return out;
}

// Takes the scene names from the error message for an unknown scene and looks each one up in the
// help, so a scene added to one but not the other is noticed without a list kept here.
TEST_F(RunnerTest, HelpListsEverySceneThereIs) {
    GameRun unknown =
        RunGame({"--headless", "--scene", "Nowhere", "--data-dir", folder.str() + "/data"},
                folder.str(), folder.str() + "/xdg");
    // 9 is the length of "(scenes: ", so the list begins with the first name.
    std::string list = unknown.errors.substr(unknown.errors.find("(scenes: ") + 9);
    list = list.substr(0, list.find(')'));
    std::string help = OutputOf({"--help"}, folder.str());
    ASSERT_NE(help.find("--scene NAME"), std::string::npos) << help;
    int scenes = 0;
    // Walks the names between the commas. With "Demo, Main", 10 characters long, the first comma
    // is at 4 and the next name starts at 6; no comma follows, so the start is set to 11 and the
    // loop ends with two scenes counted.
    for (std::size_t from = 0; from <= list.size(); ++scenes) {
        std::size_t comma = list.find(", ", from);
        std::string name =
            list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // The space before and the colon after keep a name from being found inside a longer one.
        EXPECT_NE(help.find(" " + name + ": "), std::string::npos) << name << " is not in --help";
        from = comma == std::string::npos ? list.size() + 1 : comma + 2;
    }
    // Guards against a list that was cut wrongly, where the loop would have checked next to
    // nothing.
    EXPECT_GE(scenes, 5);
}

TEST_F(RunnerTest, ABadScriptLineStopsTheRunBeforeTheSavedGameIsTouched) {
    const std::string data = folder.str() + "/data";
    // A save that cannot be parsed shows whether the game got as far as loading it, since a whole
    // one could be read without leaving a trace.
    const std::string damaged = "{\"name\": [ {\"islands\": 7";  // not a saved game any more
    std::ofstream(data + "/GameData.json") << damaged;
    // The bad line comes last, after two valid ones, so the script has to be checked as a whole
    // before its first step is played.
    Script("bad.txt", "wait 1\ntap 540 200\nslide 3 4\n");
    GameRun run = RunGame({"--headless", "--data-dir", data, "--script", "bad.txt"}, folder.str(),
                          folder.str() + "/xdg");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors.rfind("tessel-isles: bad.txt:3: ", 0), 0u) << run.errors;
    std::ifstream in(data + "/GameData.json");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, damaged) << "the saved game is where it was, as it was";
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        std::string name = entry.path().filename().string();
        // Other files may appear in the folder, but a second name beginning with GameData would
        // mean that the damaged save was moved or copied.
        EXPECT_TRUE(name == "GameData.json" || name.rfind("GameData", 0) != 0)
            << name << ": nothing was set aside";
    }
}

TEST_F(RunnerTest, ADumpStepThatCannotBeWrittenIsReportedAndFailsTheRun) {
    // The missing folder is met only when the step is played, so the exit code is 1 and not the 2
    // of a bad script line. The second dump shows that later steps still run.
    Script("dumps.txt", "wait 0.5\ndump nowhere/first.json\nwait 0.5\ndump second.json\n");
    GameRun run =
        RunGame({"--headless", "--data-dir", folder.str() + "/data", "--script", "dumps.txt"},
                folder.str(), folder.str() + "/xdg");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "tessel-isles: dump: cannot write nowhere/first.json\n");
    EXPECT_TRUE(std::filesystem::exists(folder.str() + "/second.json")) << "the run went on";
}

TEST_F(RunnerTest, AStopSignalDuringAScriptEndsTheRunWithoutBlamingTheScript) {
    // The script would take almost a day, so the run can only end in time through the signal.
    Script("long.txt", "wait 1\ntap 540 200\nwait 86000\n");
    // SIGTERM two seconds in, long before the script could end.
    std::string command = "cd " + Quoted(folder.str()) +
                          " && DISPLAY= WAYLAND_DISPLAY= timeout --preserve-status -s TERM 2 " +
                          Quoted(TESSEL_EXECUTABLE) + " --headless --data-dir data --script " +
                          "long.txt 2>&1 >/dev/null";
    std::string errors;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        errors += buffer;
    int status = ::pclose(pipe);
    // Without --preserve-status, timeout would return its own 124. With it the status of the game
    // comes through: 128 + 15 = 143 for SIGTERM.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 128 + SIGTERM);
    EXPECT_EQ(errors.find("still playing"), std::string::npos) << errors;
}

TEST_F(RunnerTest, ADefaultDataFolderThatCannotBeUsedStillLetsTheGamePlay) {
    // $XDG_DATA_HOME is a file, so the default data folder cannot be made.
    GameRun run = RunGame({"--headless", "--seconds", "1"}, folder.str(), folder.str() + "/file");
    // A folder named with --data-dir is refused with exit code 2 when it cannot be made; the
    // default one only costs the player the saving.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "tessel-isles: warning: data folder " + folder.str() +
                              "/file/tessel-isles: cannot create the folder (Not a directory); "
                              "progress will not be saved\n");
}

TEST_F(RunnerTest, RemoteConfigurationTyposAreWarnedAboutAlsoWhenPrintingTheTuning) {
    // One misspelled key, one known key with a value of the wrong type and one correct entry,
    // which must not cause a warning.
    Script("remote.json", R"({"tile_count_levl_complete": 12, "rate_us_request": "soon",
                               "income_offer_cooldown": 45})");
    GameRun run = RunGame({"--remote-config", "remote.json", "--print-tuning"}, folder.str(),
                          folder.str() + "/xdg");
    EXPECT_EQ(run.exitCode, 0);
    // The warnings are compared in this order, which is not the order of the keys in the file.
    EXPECT_EQ(run.errors,
              "tessel-isles: remote configuration remote.json: \"rate_us_request\": \"soon\" is "
              "not a whole number; the default is used\n"
              "tessel-isles: remote configuration remote.json: unknown key "
              "\"tile_count_levl_complete\", not used (did you mean "
              "\"tile_count_level_complete\"?)\n");
}

// Plays the headless demo the way scripts/play.sh does, on a farm in `data`; its state dump at
// the end (not an object when the run wrote none).
nlohmann::json PlayDemo(const testing_support::TempDir& folder, const std::string& data) {
    std::string state = folder.str() + "/state.json";
    GameRun run = RunGame(
        {"--headless", "--seed", "1", "--data-dir", data, "--script",
         std::string(TESSEL_SOURCE_DIR) + "/scripts/demo-session.txt", "--dump-state", state},
        folder.str(), folder.str() + "/xdg");
    // Failures are only recorded here, since the ASSERT_ macros cannot be used in a function that
    // returns a value. The callers stop on the returned dump instead.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    // With exceptions turned off, a missing or broken file gives a discarded value, for which
    // is_object() is false.
    return nlohmann::json::parse(std::ifstream(state), nullptr, false);
}

TEST_F(RunnerTest, TheHeadlessDemoPlaysToItsEndOnAFarmOfItsOwn) {
    std::string data = folder.str() + "/demo-data";
    nlohmann::json dump = PlayDemo(folder, data);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["gameStarted"], true);
    EXPECT_TRUE(std::filesystem::exists(data));
    // RunGame points the default data folder below xdg, so that folder would exist if the game had
    // used it despite --data-dir.
    EXPECT_FALSE(std::filesystem::exists(folder.str() + "/xdg"))
        << "the player's folder is untouched";
}

TEST_F(RunnerTest, TheDemoSessionTakesANewPlayerThroughTheLessonsAndEarns) {
    // The data folder does not exist yet, so the run begins as a new player and the lessons are
    // played.
    nlohmann::json dump = PlayDemo(folder, folder.str() + "/player");
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["toasts"], nlohmann::json::array()) << "no refused tap";
    EXPECT_EQ(dump["tutorial"]["step"], "done");
    const nlohmann::json& island = dump["islands"][0];
    // Four pieces from the lessons (one was thrown away) and one in the new ring.
    EXPECT_EQ(island["pieces"].size(), 5u);
    // Must stop the test here: reading element 1 of a constant array that is too short is
    // undefined in the JSON library.
    ASSERT_GE(island["areas"].size(), 2u);
    EXPECT_EQ(island["areas"][1]["state"], "open");
    // The purchases leave 26 of the first 100 coins; the crops have paid since.
    EXPECT_GT(dump["money"].get<int>(), 26);
}

TEST_F(RunnerTest, AFolderThatCannotBeWrittenIsABadArgument) {
    const std::string locked = folder.str() + "/locked";
    std::filesystem::create_directories(locked);
    // As root, the game runs as an unprivileged user, for whom the permission bits hold.
    const bool refused = testing_support::WherePermissionsBind(folder.path(), [&] {
        // The folder can be listed and entered, but nothing can be created in it.
        std::filesystem::permissions(
            locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        GameRun shot = RunGame({"--headless", "--screenshot", locked + "/shot.png"}, folder.str(),
                               folder.str() + "/xdg");
        GameRun data =
            RunGame({"--headless", "--data-dir", locked}, folder.str(), folder.str() + "/xdg");
        // The rights are given back before the checks, so the folder can be removed again whatever
        // they find.
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
        EXPECT_EQ(shot.exitCode, 2);
        EXPECT_EQ(shot.errors, "tessel-isles: --screenshot " + locked +
                                   "/shot.png: cannot write in " + locked +
                                   " (Permission denied)\n");
        EXPECT_EQ(data.exitCode, 2);
        EXPECT_EQ(data.errors, "tessel-isles: --data-dir " + locked + ": cannot write in " +
                                   locked + " (Permission denied)\n");
        // Sums up both runs in one value, because the expectation after the call sees only what
        // WherePermissionsBind returns.
        return shot.exitCode == 2 && data.exitCode == 2 &&
               shot.errors.find("Permission denied") != std::string::npos &&
               data.errors.find("Permission denied") != std::string::npos;
    });
    EXPECT_TRUE(refused) << "both must be refused with one line each";
}

}  // namespace
