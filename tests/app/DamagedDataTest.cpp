// The executable on what phones do to its files: a saved game cut short or hit in a byte, nested
// without end, with an island twice; a pipe or a device where a file belongs; preferences and
// tuning holding hostile values; a full disk. Each run must end well, keep the farm's pieces and
// the money, keep the damaged file aside where it was damaged, and say so.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "game/persistence/GameDataJson.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using tessel::GameData;

// Wraps a word in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct GameRun {
    // Stays -1 when the command could not be started or its shell did not exit normally, which no
    // case accepts.
    int exitCode = -1;
    std::string errors;
};

// One headless second of play; a run that hangs is cut off after a minute and fails.
GameRun RunGame(const std::string& data, const std::vector<std::string>& extra) {
    // The timeout command exits with 124 when it has to cut the run off; the tests expect 0 or 2,
    // so a hang shows up as a wrong exit code.
    std::string command = "DISPLAY= WAYLAND_DISPLAY= timeout 60 " + Quoted(TESSEL_EXECUTABLE) +
                          " --headless --seconds 1 --data-dir " + Quoted(data);
    for (const std::string& a : extra)
        command += " " + Quoted(a);
    // The order matters: standard error is first pointed at the pipe, then standard output alone
    // is dropped. The other way round, both would go to /dev/null and errors would stay empty.
    command += " 2>&1 >/dev/null";
    GameRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            run.errors += buffer;
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

// Reads in binary so that NUL bytes survive; a file that cannot be opened gives an empty string.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A farm a player has made: three islands open, six pieces on each.
GameData Farm() {
    GameData game;
    for (int t = 0; t < 7; ++t) {
        tessel::Island island;
        island.islandType = static_cast<tessel::IslandType>(t);
        island.isPurchased = t < 3;
        if (t < 3) {
            island.activatedAreas = {tessel::AreaType::Area1};
            for (int p = 0; p < 6; ++p) {
                tessel::FieldData piece;
                piece.shape = tessel::FieldShape::Dot;
                piece.plantType = static_cast<tessel::PoolType>(p);
                piece.position = {static_cast<float>(p), 0.0f, static_cast<float>(t)};
                piece.locatedCellCoords = {static_cast<float>(p), 1.0f};
                island.locatedFields.push_back(piece);
            }
        }
        game.islands.push_back(island);
    }
    return game;
}
// Three open islands times six pieces in Farm; change the two together.
constexpr std::size_t kFarmPieces = 18;

// Counts pieces through the game's own salvaging reader, so text that is still damaged gives the
// number that can be rescued from it. Text with nothing to rescue counts as 0.
std::size_t PiecesIn(const std::string& text) {
    std::string error;
    tessel::SalvageReport report;
    auto game = tessel::SalvageGameDataDocument(text, &error, report);
    std::size_t pieces = 0;
    if (game) {
        for (const tessel::Island& island : game->islands)
            pieces += island.locatedFields.size();
    }
    return pieces;
}

struct Case {
    const char* label;
    // Prepares the data folder (holding the farm's save and the preferences) and the folder
    // for other files; returns the extra arguments of the run ({dir} is that other folder).
    std::function<std::vector<std::string>(const fs::path& data, const fs::path& dir)> prepare;
    int exitCode;
    std::size_t piecesAfter;  // in the saved game after the run
    // Read back from prefs.db after the run. The test stores 1234 beforehand, so any other value
    // here comes from what the case itself wrote.
    int moneyAfter;
    const char* keptAside;  // a file that must be in the data folder after the run, or ""
    const char* message;    // a piece of what standard error says, or ""
};

// A case is shown by its label in the names and messages of the tests.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.label;
}

// The undamaged save that the cases spoil a copy of. The full disk test also compares a file with
// it byte for byte, so the writer must give the same text for the same farm each time.
std::string Intact() {
    return tessel::WriteGameDataDocument(Farm());
}

// Replaces any save already there. The temporary stream is flushed and closed at the end of the
// statement, so the whole text is on disk before the game starts.
void PutSave(const fs::path& data, const std::string& text) {
    std::ofstream(data / "GameData.json", std::ios::binary) << text;
}

// Each row pairs one kind of damage with what must be left after the run. Opening a pipe for
// reading normally waits for a writer, and none comes here, while /dev/zero has no end; a run that
// simply read either would not finish in time.
const Case kCases[] = {
    {"a save cut short by one byte",
     [](const fs::path& d, const fs::path&) {
         const std::string text = Intact();
         PutSave(d, text.substr(0, text.size() - 1));
         return std::vector<std::string>{};
     },
     0, kFarmPieces, 1234, "GameData.damaged.json", "is damaged"},
    {"a NaN for a position",
     [](const fs::path& d, const fs::path&) {
         std::string text = Intact();
         // Finds the x of the first position and steps over the five characters of the key, colon
         // and space, so it depends on the writer's spacing. Only this one piece is spoiled, hence
         // 17 of 18 afterwards.
         const std::size_t at = text.find("\"x\": ", text.find("\"position\"")) + 5;
         text.replace(at, text.find(',', at) - at, "NaN");
         PutSave(d, text);
         return std::vector<std::string>{};
     },
     0, kFarmPieces - 1, 1234, "GameData.damaged.json", "is damaged"},
    {"a NUL byte and bytes after the end",
     [](const fs::path& d, const fs::path&) {
         std::string text = Intact();
         text.insert(text.find("\"shape\""), 1, '\0');
         PutSave(d, text + "}}trailing");
         return std::vector<std::string>{};
     },
     0, kFarmPieces, 1234, "GameData.damaged.json", "is damaged"},
    {"a save in UTF-16",
     [](const fs::path& d, const fs::path&) {
         // The bytes FF FE mark little-endian UTF-16. Each character of the save then becomes its
         // own byte followed by a zero byte.
         std::string wide = "\xff\xfe";
         for (char c : Intact())
             wide += std::string(1, c) + '\0';
         PutSave(d, wide);
         return std::vector<std::string>{};
     },
     0, kFarmPieces, 1234, "GameData.damaged.json", "is damaged"},
    {"60,000 nested brackets",
     [](const fs::path& d, const fs::path&) {
         std::string text = Intact();
         // Slips an extra key in front of the first activatedAreas, leaving the JSON well formed.
         // A reader that calls itself once per bracket could run out of stack here.
         text.insert(text.find("\"activatedAreas\""), "\"x\": " + std::string(60000, '[') +
                                                          std::string(60000, ']') + ",\n" +
                                                          std::string(20, ' '));
         PutSave(d, text);
         return std::vector<std::string>{};
     },
     0, kFarmPieces, 1234, "GameData.damaged.json", "is damaged"},
    {"two Island1 records, the first empty",
     [](const fs::path& d, const fs::path&) {
         GameData farm = Farm();
         tessel::Island empty;
         // The empty record goes in front of the real one. A reader that kept only the first of
         // the two would lose six pieces and end with 12.
         farm.islands.insert(farm.islands.begin(), empty);
         PutSave(d, tessel::WriteGameDataDocument(farm));
         return std::vector<std::string>{};
     },
     0, kFarmPieces, 1234, "GameData.damaged.json", "a second record of Island1"},
    {"a save larger than a save can be",
     [](const fs::path& d, const fs::path&) {
         // Trailing spaces are legal JSON, so size is the only thing wrong with this save. It is
         // put aside whole and no pieces are expected back.
         PutSave(d, Intact() + std::string(65 * 1024 * 1024, ' '));
         return std::vector<std::string>{};
     },
     0, 0, 1234, "GameData.unreadable.json", "larger than"},
    {"a pipe as the saved game",
     [](const fs::path& d, const fs::path&) {
         ::mkfifo((d / "GameData.json").c_str(), 0600);
         return std::vector<std::string>{};
     },
     0, 0, 1234, "", "it is a pipe"},
    {"a pipe as the tuning",
     [](const fs::path& d, const fs::path& dir) {
         PutSave(d, Intact());
         ::mkfifo((dir / "pipe").c_str(), 0600);
         return std::vector<std::string>{"--remote-config", (dir / "pipe").string()};
     },
     0, kFarmPieces, 1234, "", "is not a regular file"},
    {"a pipe as the script",
     [](const fs::path& d, const fs::path& dir) {
         PutSave(d, Intact());
         ::mkfifo((dir / "pipe").c_str(), 0600);
         return std::vector<std::string>{"--script", (dir / "pipe").string()};
     },
     2, kFarmPieces, 1234, "", "not a script file"},
    {"/dev/zero as the tuning",
     [](const fs::path& d, const fs::path&) {
         PutSave(d, Intact());
         return std::vector<std::string>{"--remote-config", "/dev/zero"};
     },
     0, kFarmPieces, 1234, "", "is not a regular file"},
    {"/dev/zero as the script",
     [](const fs::path& d, const fs::path&) {
         PutSave(d, Intact());
         return std::vector<std::string>{"--script", "/dev/zero"};
     },
     2, kFarmPieces, 1234, "", "not a script file"},
    {"a tuning value of 2 MB",
     [](const fs::path& d, const fs::path& dir) {
         PutSave(d, Intact());
         std::ofstream(dir / "tuning.json")
             << "{\"rw_offer_funnel\": \"" << std::string(2 * 1024 * 1024, 'm') << "\"}";
         return std::vector<std::string>{"--remote-config", (dir / "tuning.json").string()};
     },
     0, kFarmPieces, 1234, "", "too large for a configuration"},
    {"tuning with a hostile price, a null and a huge multiplier",
     [](const fs::path& d, const fs::path& dir) {
         PutSave(d, Intact());
         // The values are wrong in different ways: a negative price, a null, and a multiplier
         // close to the largest float. The run must still start and end with 0, and the message
         // checked is the one about the price.
         std::ofstream(dir / "tuning.json")
             << R"j({"triangle_tile_button_price": "-1000000", "rate_us_request": null,)j"
             << R"j( "island_expand_prices": "A1(E2,50,3e38)", "tile_count_level_complete": 4})j";
         return std::vector<std::string>{"--remote-config", (dir / "tuning.json").string()};
     },
     0, kFarmPieces, 1234, "", "\"triangle_tile_button_price\": \"-1000000\" is outside"},
    {"money of 2^40 and the last island 99 in the preferences",
     [](const fs::path& d, const fs::path&) {
         PutSave(d, Intact());
         // Written as another program might: a number wider than the game's ints.
         sqlite3* db = nullptr;
         sqlite3_open((d / "prefs.db").c_str(), &db);
         // Replaces the 1234 stored by the test. 2^40 must come back as INT_MAX, the nearest int;
         // simply keeping the low 32 bits would give 0.
         sqlite3_exec(db,
                      "INSERT OR REPLACE INTO prefs VALUES ('Money', 0, 1099511627776), "
                      "('LastActiveIsland', 0, 99)",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return std::vector<std::string>{};
     },
     0, kFarmPieces, INT_MAX, "", "LastActiveIsland"},
};

class DamagedDataTest : public ::testing::Test {
protected:
    testing_support::TempDir folder;
};

// One test a case, so that the cases, each a few starts of the game, run side by side.
class DamagedInputTest : public DamagedDataTest, public ::testing::WithParamInterface<Case> {};

// Builds a fresh data folder, lets the case spoil it, plays once, then checks the exit code, the
// messages, the save, the copy put aside and the money. Where a copy was put aside and a regular
// save remains, it plays again to see that the repair was lasting.
TEST_P(DamagedInputTest, EndsWellAndKeepsWhatCanBeKept) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.label);
    const fs::path data = folder.path() / "data";
    const fs::path dir = folder.path() / "other";
    fs::remove_all(data);
    fs::remove_all(dir);
    fs::create_directories(data);
    fs::create_directories(dir);
    {
        // The inner scope closes the database before the case or the game opens it.
        engine::PrefsStore prefs((data / "prefs.db").string());
        prefs.SetInt("Money", 1234);
        prefs.SetInt("Tutorial", 0);
    }
    // Until now the folder holds only the preferences; the case writes the save itself.
    const std::vector<std::string> extra = c.prepare(data, dir);
    const GameRun run = RunGame(data.string(), extra);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    // An empty message is found at position 0, so such a case would pass this check with any
    // output.
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    // Fails if a run echoes its bad input, such as the 2 MB tuning value or the 60,000 brackets.
    EXPECT_LT(run.errors.size(), 4000u) << "messages are short";
    struct stat info {};
    // Checked before reading, because opening a pipe left in the save's place would block the test
    // itself.
    const bool saveIsFile =
        ::stat((data / "GameData.json").c_str(), &info) == 0 && S_ISREG(info.st_mode);
    if (saveIsFile) {
        EXPECT_EQ(PiecesIn(FileText(data / "GameData.json")), c.piecesAfter);
    } else {
        EXPECT_EQ(c.piecesAfter, 0u) << "no saved game after the run";
    }
    if (*c.keptAside != '\0') {
        EXPECT_TRUE(fs::exists(data / c.keptAside)) << c.keptAside;
    }
    engine::PrefsStore prefs((data / "prefs.db").string());
    EXPECT_EQ(prefs.GetInt("Money"), c.moneyAfter);
    // A second start finds nothing more to repair: no second copy aside.
    if (*c.keptAside != '\0' && saveIsFile) {
        // Run without the extra arguments, so only the data folder left by the first run is
        // tested.
        const GameRun again = RunGame(data.string(), {});
        EXPECT_EQ(again.exitCode, 0) << again.errors;
        EXPECT_EQ(again.errors.find("damaged"), std::string::npos) << again.errors;
        EXPECT_FALSE(fs::exists(data / "GameData.damaged-2.json"));
    }
}

// Test names may hold only letters, digits and underscores, so "a NaN for a position" becomes
// a_NaN_for_a_position. Labels that differ only in punctuation would clash. The cast is needed
// because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Every, DamagedInputTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* c = info.param.label; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// A small disk of its own, mounted for the test (root only), filled to the last byte.
class FullDisk {
public:
    explicit FullDisk(const fs::path& where) : where_(where) {
        fs::create_directories(where_);
        // A failed mount is only remembered; the caller must ask mounted() before filling, or Fill
        // would write to the real disk below.
        mounted_ = ::mount("tessel-test", where_.c_str(), "tmpfs", 0, "size=4m") == 0;
    }
    ~FullDisk() {
        // MNT_DETACH takes the disk out of the tree at once, even if a file on it is still open.
        if (mounted_)
            ::umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Writes 64 KB blocks until one fails, which can leave a gap smaller than a block, then closes
    // that gap byte by byte through a second file.
    void Fill() {
        std::ofstream filler(where_ / "filler", std::ios::binary);
        const std::string block(64 * 1024, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
        std::ofstream small(where_ / "filler-small", std::ios::binary);
        while (small.put('f'))
            ;
    }
    // Removes just the two fillers, so whatever the game left on the disk stays for the next run.
    void Free() {
        fs::remove(where_ / "filler");
        fs::remove(where_ / "filler-small");
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

TEST_F(DamagedDataTest, AFullDiskLosesNothingAndTheGameSavesOnceSpaceIsBack) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a disk of its own needs root to mount; skipped";
    // Declared inside the test, so it is unmounted before the fixture's folder is torn down.
    FullDisk disk(folder.path() / "disk");
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs could be mounted here; skipped";
    const fs::path data = folder.path() / "disk" / "data";
    fs::create_directories(data);
    {
        engine::PrefsStore prefs((data / "prefs.db").string());
        prefs.SetInt("Money", 1234);
        prefs.SetInt("Tutorial", 0);
    }
    // The preferences and the save must be written before Fill, as there is no room for them
    // afterwards.
    PutSave(data, Intact());
    disk.Fill();

    // The new player's demo session places pieces and saves: every save fails.
    const GameRun full =
        RunGame(data.string(), {"--script", TESSEL_SOURCE_DIR "/scripts/demo-session.txt"});
    EXPECT_EQ(full.exitCode, 0) << full.errors;
    // A write refused for lack of space must not be taken for a damaged database and put aside.
    EXPECT_FALSE(fs::exists(data / "prefs.damaged.db")) << full.errors;
    // Compared byte for byte: a save written straight over the old file would have emptied it
    // before failing.
    EXPECT_EQ(FileText(data / "GameData.json"), Intact()) << "the old save stays whole";
    engine::PrefsStore afterFull((data / "prefs.db").string());
    EXPECT_EQ(afterFull.GetInt("Money"), 1234) << full.errors;

    // Space comes back: the next run plays and saves as usual.
    disk.Free();
    const GameRun freed = RunGame(data.string(), {});
    EXPECT_EQ(freed.exitCode, 0) << freed.errors;
    // Counts pieces instead of comparing text, since this run may write the save anew.
    EXPECT_EQ(PiecesIn(FileText(data / "GameData.json")), kFarmPieces);
    EXPECT_FALSE(fs::exists(data / "prefs.damaged.db"));
}

}  // namespace
