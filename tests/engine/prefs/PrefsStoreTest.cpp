/*
 * Checks the preference store against real files: what survives closing, killing, damage and
 * missing permissions, and when changes reach the disk. A PrefsStore keeps writes in memory,
 * Commit() hands them to a writer, and Flush() or the store's end waits until they are in the
 * file. To see what is committed, the tests open a second store on the same path, since the first
 * one also shows its pending writes. Files are damaged through raw streams or SQLite itself after
 * the store has closed. The Preferences tests go through the current world, whose data folder
 * decides which store is used.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/storage/Storage.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Unprivileged.h"

using engine::PrefsStore;
using namespace std::string_literals;

namespace {

// Collects error lines of the engine log for the life of the test.
class ErrorLines {
public:
    // Takes the place of the engine's log sink and gives the old one back at the end. The sink
    // points at this object, so it must not be moved, and nested collectors have to end in reverse
    // order.
    ErrorLines() {
        previous_ = engine::Debug::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error)
                lines.emplace_back(line);
        });
    }
    ~ErrorLines() { engine::Debug::SetSink(previous_); }
    std::vector<std::string> lines;

private:
    engine::Debug::Sink previous_;
};

// A file that cannot be opened gives an empty string and no error, so callers must make it
// readable before they compare.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrefsStoreTest : public ::testing::Test {
protected:
    std::string File() const { return (dir.path() / "prefs.db").string(); }
    testing_support::TempDir dir;
};

TEST_F(PrefsStoreTest, ValuesSurviveReopeningAndMissingKeysGiveTheDefault) {
    {
        // No Flush() is called in this block: the end of the store alone has to bring the values
        // into the file.
        PrefsStore store(File());
        ASSERT_TRUE(store.persistent());
        store.SetInt("Level", -7);
        store.SetFloat("Volume", 0.1f);
        // The s suffix keeps the literal's full length, so the zero byte and the x after it are
        // part of the value. Passed as a plain char pointer the text would end at the zero.
        store.SetString("When", "2024-02-29 23:59:59 \xC3\xA9\0x"s);
        // A key that would break SQL built from text is just a key.
        store.SetInt("x'); DROP TABLE prefs; --", 3);
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        store.SetInt("Retyped", 5);
        // A key holds one value of one type: the text replaces the number, so the old 5 must not
        // come back through GetInt.
        store.SetString("Retyped", "five");
    }
    PrefsStore store(File());
    EXPECT_EQ(store.GetInt("Level"), -7);
    // Compared without tolerance: 0.1f widened to an 8-byte real and narrowed again is the same
    // float.
    EXPECT_EQ(store.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(store.GetString("When"), "2024-02-29 23:59:59 \xC3\xA9\0x"s);
    EXPECT_EQ(store.GetInt("x'); DROP TABLE prefs; --"), 3);
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_EQ(store.GetInt("Gone", 42), 42);
    EXPECT_EQ(store.GetString("Retyped"), "five");
    EXPECT_EQ(store.GetInt("Retyped", -1), -1) << "a key holding a text is no int";
    EXPECT_EQ(store.GetFloat("Missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Missing", "none"), "none");
    EXPECT_TRUE(store.HasKey("Level"));
}

// Writes stay in memory until a commit; a commit puts all of them in the file at once, and what
// a store that is closed held is written before it goes.
TEST_F(PrefsStoreTest, WritesReachTheFileTogetherAtACommitAndWhenTheStoreCloses) {
    PrefsStore writer(File());
    writer.SetInt("Money", 120);
    writer.SetString("Name", "farm");
    EXPECT_EQ(writer.GetInt("Money"), 120) << "reads see the write at once";
    EXPECT_TRUE(writer.HasPending());
    // The temporary store reads the file on its own while the writer is still open, and closes at
    // the end of the statement with nothing to write.
    EXPECT_FALSE(PrefsStore(File()).HasKey("Money")) << "nothing is committed yet";
    writer.Flush();
    EXPECT_FALSE(writer.HasPending());
    EXPECT_EQ(writer.commits(), 1) << "one transaction for both";
    {
        PrefsStore reader(File());
        EXPECT_EQ(reader.GetInt("Money"), 120);
        EXPECT_EQ(reader.GetString("Name"), "farm");
    }
    // Many writes of the same keys between two commits are one row each in one commit.
    for (int i = 0; i < 1000; ++i)
        writer.SetInt("Money", i);
    // The deletion waits in memory beside the last Money value, 999, and goes out in the same
    // commit.
    writer.DeleteKey("Name");
    writer.Flush();
    EXPECT_EQ(writer.commits(), 2);
    EXPECT_EQ(PrefsStore(File()).GetInt("Money"), 999);
    EXPECT_FALSE(PrefsStore(File()).HasKey("Name"));
    // A wipe comes before what is written after it in the same commit.
    writer.SetInt("Level", 3);
    // Drops Level, which was still pending, and the rows already in the file. Money comes after
    // the wipe and must not be lost with it.
    writer.DeleteAll();
    writer.SetInt("Money", 5);
    writer.Flush();
    {
        PrefsStore reader(File());
        EXPECT_EQ(reader.GetInt("Money"), 5);
        EXPECT_FALSE(reader.HasKey("Level"));
    }
    {
        PrefsStore closing(File());
        closing.SetInt("Money", 7);
        closing.Commit();  // handed to its writer; the store's end waits for it
        // Level is set after the commit was handed over, so the store ends with one commit perhaps
        // under way and one change still in memory; both have to be written.
        closing.SetInt("Level", 8);
    }
    PrefsStore reader(File());
    EXPECT_EQ(reader.GetInt("Money"), 7) << "a closed store wrote what it held";
    EXPECT_EQ(reader.GetInt("Level"), 8);
}

// A kill loses at most what changed since the last commit; the file always holds the whole of
// one commit, never half of it.
TEST_F(PrefsStoreTest, KillingTheProcessLosesAtMostWhatWasNotCommitted) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never returns into the test framework: it loops until it is killed, or leaves by
    // _exit, which runs no destructors.
    if (child == 0) {
        close(pipeFds[0]);
        PrefsStore store(File());
        for (int i = 1;; ++i) {
            store.SetInt("Counter", i);
            store.SetString("Echo", std::to_string(i));
            // Every tenth pair is committed and waited for, then acknowledged; the others are
            // handed to the writer now and then without waiting.
            if (i % 10 == 0) {
                // The number is sent only after Flush() has returned, so a number the parent has
                // read stands for a pair that is already in the file.
                store.Flush();
                if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i))
                    _exit(1);
            } else if (i % 3 == 0) {
                store.Commit();
            }
        }
    }
    // The parent has to close its copy of the writing end. Otherwise the pipe would stay open
    // after the child's death and the last read loop would wait forever.
    close(pipeFds[1]);
    int acknowledged = 0;
    int value = 0;
    // Stops after the acknowledgement of 300, the thirtieth flush, while the child goes on
    // writing, so the kill can land at any point of its work.
    while (acknowledged < 300 && read(pipeFds[0], &value, sizeof value) == sizeof value)
        acknowledged = value;
    // SIGKILL cannot be caught, so the child's store gets no chance to write what it holds on
    // closing.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure that the child was still running when killed and had not left by _exit(1).
    ASSERT_TRUE(WIFSIGNALED(status));
    // The child may have acknowledged more pairs between the last read and the kill. These are
    // still in the pipe and must be counted, or the upper bound below would be too low.
    while (read(pipeFds[0], &value, sizeof value) == sizeof value)
        acknowledged = value;
    close(pipeFds[0]);

    PrefsStore store(File());
    ASSERT_TRUE(store.persistent());
    int counter = store.GetInt("Counter");
    // The default "0" gives stoi a number to read even if no pair was found.
    int echo = std::stoi(store.GetString("Echo", "0"));
    EXPECT_GE(echo, acknowledged) << "every flushed pair is there";
    // With 300 acknowledged, pairs up to 309 may have been handed over, and 310 may be flushed but
    // cut off before its number was sent. Pair 311 cannot begin before that send, so 310 is the
    // most the file can hold.
    EXPECT_LE(echo, acknowledged + 10);
    // Both keys are set before any commit is asked for, so differing numbers would mean that half
    // a commit reached the file.
    EXPECT_EQ(counter, echo) << "a pair is committed whole";
}

// One way to spoil the store: make puts something unusable at the given path before a store is
// opened there.
struct UnusableCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// The damaged kinds of file a player may find in place of the store.
std::vector<UnusableCase> DamagedFiles() {
    // The kinds fail at different depths: no database at all, a sound database without the table,
    // a table without the right columns, and a database whose damage shows when the page is read.
    // The folder holds an entry named keep, by which it is recognised after the move.
    return {
        {"garbage",
         [](const std::filesystem::path& p) {
             std::ofstream(p, std::ios::binary) << std::string(5000, '\x5a') << "not a store";
         }},
        {"a folder in its place",
         [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "keep"); }},
        {"another program's database",
         [](const std::filesystem::path& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hi')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a preference table of another shape",
         [](const std::filesystem::path& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a damaged page",
         [](const std::filesystem::path& p) {
             {
                 PrefsStore store(p.string());
                 // 400 values of 200 bytes are at least 80,000 bytes, so the table spans many
                 // pages.
                 for (int i = 0; i < 400; ++i)
                     store.SetString("key" + std::to_string(i), std::string(200, 'v'));
             }
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             // With SQLite's default page size of 4096 this overwrites bytes 4106 to 7105, all
             // within the second page. The first page, with the file header, stays whole, so the
             // file still looks like a database.
             f.seekp(4096 + 10);
             f << std::string(3000, '\x7f');
         }},
    };
}

TEST_F(PrefsStoreTest, ADamagedFileIsKeptAsideAndAFreshStoreKeepsWhatIsEarnedAfter) {
    for (const UnusableCase& c : DamagedFiles()) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir folder;
        std::filesystem::path file = folder.path() / "prefs.db";
        c.make(file);
        // Both facts are taken before the store opens, because afterwards the path holds the fresh
        // database.
        bool isFolder = std::filesystem::is_directory(file);
        std::string before = isFolder ? "" : ReadBytes(file);
        // Starts after the file is made, since one of the cases uses a store itself to make it.
        ErrorLines errors;
        {
            PrefsStore store(file.string());
            EXPECT_TRUE(store.persistent());
            EXPECT_EQ(store.GetInt("Level", 1), 1);
            store.SetInt("Money", 30);
            store.SetInt("Level", 2);
        }
        // One line for the whole run has to name both the file and where it was kept; later reads
        // and writes add no more.
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find(file.string()), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find("prefs.damaged.db"), std::string::npos) << errors.lines[0];

        // The next launch opens the fresh store quietly and finds what was earned.
        PrefsStore again(file.string());
        EXPECT_TRUE(again.persistent());
        EXPECT_EQ(again.GetInt("Money"), 30);
        EXPECT_EQ(again.GetInt("Level"), 2);
        // Still the one line from the first opening: the second launch reports nothing.
        EXPECT_EQ(errors.lines.size(), 1u);

        const std::filesystem::path aside = folder.path() / "prefs.damaged.db";
        if (isFolder) {
            EXPECT_TRUE(std::filesystem::exists(aside / "keep"));
        } else {
            // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of the output when it
            // fails.
            EXPECT_TRUE(ReadBytes(aside) == before) << "the damaged file was changed";
        }
    }
}

TEST_F(PrefsStoreTest, AnotherDamagedFileTakesTheNextNumber) {
    std::ofstream(File(), std::ios::binary) << "first damage";
    { PrefsStore store(File()); }
    // The path now holds the fresh store from the first opening. Truncating it makes a second
    // damaged file while prefs.damaged.db is already taken.
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << "second damage";
    ErrorLines errors;
    PrefsStore store(File());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(ReadBytes(dir.path() / "prefs.damaged.db"), "first damage");
    EXPECT_EQ(ReadBytes(dir.path() / "prefs.damaged-2.db"), "second damage");
}

TEST_F(PrefsStoreTest, ADamagedFileThatCannotBeKeptAsideIsLeftAsItWas) {
    // Every spare name taken stops the move for every user, root included.
    std::ofstream(dir.path() / "prefs.damaged.db");
    // The first spare name has no number and the others count from 2, so together these are
    // kAsideNames names.
    for (int n = 2; n <= engine::Storage::kAsideNames; ++n)
        std::ofstream(dir.path() / ("prefs.damaged-" + std::to_string(n) + ".db"));
    std::ofstream(File(), std::ios::binary) << std::string(5000, '\x5a');
    const std::string before = ReadBytes(File());
    ErrorLines errors;
    {
        PrefsStore store(File());
        EXPECT_FALSE(store.persistent());
        // The run goes on with what it writes, in memory only.
        store.SetInt("Money", 30);
        store.SetString("Time", "now");
        // Without a file, deleting still has to hide the key from later reads of this run.
        store.DeleteKey("Time");
        EXPECT_EQ(store.GetInt("Money"), 30);
        EXPECT_FALSE(store.HasKey("Time"));
    }
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("left as it is"), std::string::npos) << errors.lines[0];
    // Read after the store has closed, so a write at its end would show up too.
    EXPECT_TRUE(ReadBytes(File()) == before) << "the file was changed";
}

class PreferencesTest : public testing_support::WorldTest {};

TEST_F(PreferencesTest, FollowsTheDataFolder) {
    engine::Preferences::SetInt("Level", 4);
    // The file is there before any commit was asked for.
    EXPECT_TRUE(std::filesystem::exists(dataDir.path() / "prefs.db"));
    testing_support::TempDir other;
    engine::Application::SetPersistentDataPath(other.str());
    EXPECT_FALSE(engine::Preferences::HasKey("Level"));
    // Level was never flushed by hand, so coming back to the first folder also shows that changing
    // folders does not lose a pending write.
    engine::Application::SetPersistentDataPath(dataDir.str());
    EXPECT_EQ(engine::Preferences::GetInt("Level"), 4);
}

// The world commits what changed about twice a second of game time, and at once when the program
// goes to the background, the scene is unloaded or the world ends.
TEST_F(PreferencesTest, ChangesReachTheFileWithinASecondAndAtOnceOnAPause) {
    const std::string file = (dataDir.path() / "prefs.db").string();
    engine::Preferences::SetInt("Money", 10);
    Frames(1);
    world->ApplicationPaused();
    EXPECT_EQ(PrefsStore(file).GetInt("Money"), 10) << "a pause writes what changed";

    engine::Preferences::SetInt("Money", 11);
    // Passes the commit spacing by a tenth of a second of game time, in which the world has to
    // commit by itself.
    Advance(static_cast<float>(PrefsStore::kCommitSpacingSeconds) + 0.1f);
    engine::Preferences::Flush();  // waits for the commit under way, if any
    EXPECT_EQ(PrefsStore(file).GetInt("Money"), 11) << "committed within the spacing";
    // The count includes the commit made by the pause above. Commits on every frame of the advance
    // would go far past it.
    EXPECT_LE(engine::Preferences::Store().commits(), 3) << "not a commit a frame";

    engine::Preferences::SetInt("Money", 12);
    world->RegisterScene("Other", [] {});
    world->LoadSceneNow("Other");
    EXPECT_EQ(PrefsStore(file).GetInt("Money"), 12) << "a scene unload writes what changed";
    engine::Preferences::SetInt("Money", 13);
    // Ends the world with 13 still pending, so its store has to write on the way out without a
    // Flush().
    world.reset();
    EXPECT_EQ(PrefsStore(file).GetInt("Money"), 13) << "the world's end writes what changed";
}

// Two worlds side by side, each with its own data folder: each reads and writes its own store,
// and a world's store closes with it.
TEST_F(PreferencesTest, WorldsSideBySideKeepTheirOwnStores) {
    engine::Preferences::SetInt("Level", 4);
    testing_support::TempDir otherDir;
    {
        // A new world becomes the current one at once, so the data path and Level 9 go to it and
        // not to the fixture's world.
        engine::World other;
        engine::Application::SetPersistentDataPath(otherDir.str());
        engine::Preferences::SetInt("Level", 9);
        // Changing the current world changes the store behind Preferences: Level reads 4 here and
        // 9 again after the switch back, and Name stays with the first world.
        world->MakeCurrent();
        EXPECT_EQ(engine::Preferences::GetInt("Level"), 4);
        engine::Preferences::SetString("Name", "first");
        other.MakeCurrent();
        EXPECT_EQ(engine::Preferences::GetInt("Level"), 9);
        EXPECT_FALSE(engine::Preferences::HasKey("Name"));
    }
    // With the second world gone the fixture's world is current again, and its store still has
    // what was written in between.
    EXPECT_EQ(&engine::World::Current(), world.get());
    EXPECT_EQ(engine::Preferences::GetString("Name"), "first");
    PrefsStore reopened((otherDir.path() / "prefs.db").string());
    EXPECT_EQ(reopened.GetInt("Level"), 9);
}

}  // namespace

namespace {

// A store that cannot be reached as it should is no damaged store: it stays exactly as it is,
// and the run goes on with what could be read of it.
TEST(PrefsStoreReach, AStoreThatCannotBeReachedIsLeftAsItIsAndWhatCanBeReadIsUsed) {
    testing_support::TempDir folder;
    const std::filesystem::path file = folder.path() / "prefs.db";
    {
        PrefsStore store(file.string());
        store.SetInt("Money", 30);
        store.SetString("When", "then");
    }
    const std::string before = ReadBytes(file);
    // moneyRead is what the store should still give: 30 where the file can be read but not written
    // beside, 0, the default, where it cannot be read at all.
    struct Case {
        const char* name;
        std::function<void()> lockOut;
        int moneyRead;
    } cases[] = {
        {"a folder that cannot be written (no journal can be made)",
         [&] {
             std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
         },
         30},
        {"a file that cannot be read",
         [&] { std::filesystem::permissions(file, std::filesystem::perms::owner_write); }, 0},
    };
    for (const Case& c : cases) {
        // The body uses no EXPECT: it folds each check into the one bool it returns, which is
        // checked after the call.
        const bool held = testing_support::WherePermissionsBind(folder.path(), [&] {
            c.lockOut();
            ErrorLines errors;
            bool ok = false;
            {
                PrefsStore store(file.string());
                ok = !store.persistent() && store.GetInt("Money") == c.moneyRead;
                store.SetInt("Money", 31);  // kept in memory only
                ok = ok && store.GetInt("Money") == 31;
            }
            // The store has closed by now, so its end ran under the lock. The rights must come
            // back before the file is compared, as ReadBytes() would give an empty string for an
            // unreadable one, and before the next case starts.
            std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
            std::filesystem::permissions(
                file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            // Being out of reach is reported once and must not be treated as damage: no copy is
            // set aside and the bytes stay equal.
            ok = ok && errors.lines.size() == 1 &&
                 errors.lines[0].find("left as it is") != std::string::npos;
            ok = ok && !std::filesystem::exists(folder.path() / "prefs.damaged.db");
            return ok && ReadBytes(file) == before;
        });
        EXPECT_TRUE(held) << c.name;
    }
    PrefsStore again(file.string());
    // The 31 written in the locked runs is gone, and the value from before them is still there.
    EXPECT_EQ(again.GetInt("Money"), 30);
}

TEST(PrefsStoreReach, TheValuesADamagedStoreStillYieldsAreReadIntoTheFreshOne) {
    testing_support::TempDir folder;
    const std::filesystem::path file = folder.path() / "prefs.db";
    {
        PrefsStore store(file.string());
        store.SetInt("Money", 1234);
        store.SetString("When", "2024-01-01 10:00:00");
        // Filler over many pages, under keys that sort after Money and When in byte order, so that
        // spoiling the last page leaves other pages to read from.
        for (int i = 0; i < 400; ++i)
            store.SetString("zz" + std::to_string(i), std::string(200, 'v'));
    }
    {
        // Checkpointed into the file, then its last page overwritten.
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // Brings what may still be in the write-ahead log into the main file and leaves that mode.
        // Otherwise the file's size and last page would not be those of the full store, and the
        // log could make up for the overwritten page.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
        const auto size = std::filesystem::file_size(file);
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        // Steps back one page of SQLite's default size from the end and overwrites just that page;
        // opening for both reading and writing keeps the rest.
        f.seekp(static_cast<std::streamoff>(size - 4096));
        f << std::string(4096, '\x7f');
    }
    ErrorLines errors;
    PrefsStore store(file.string());
    EXPECT_TRUE(store.persistent());
    // These come out of the damaged file: nothing has been set since the fresh store was made.
    EXPECT_EQ(store.GetInt("Money"), 1234);
    EXPECT_EQ(store.GetString("When"), "2024-01-01 10:00:00");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("prefs.damaged.db"), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("values it still held"), std::string::npos) << errors.lines[0];
}

}  // namespace

namespace {

TEST(PrefsStoreValues, NumbersBeyondWhatTheirTypeHoldsAreHeldToItOrLeftOutWithAWarning) {
    testing_support::TempDir folder;
    const std::filesystem::path file = folder.path() / "prefs.db";
    { PrefsStore store(file.string()); }
    {
        // Written by something else than the game: rows of type int (0) and float (1).
        sqlite3* db = nullptr;
        // The empty store opened and closed above has already made the prefs table that these rows
        // go into.
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(
            db,
            "INSERT INTO prefs VALUES ('Wide', 0, 2147483648), ('Wider', 0, 1099511627776),"
            " ('Huge', 0, 1e300), ('Low', 0, -1099511627776), ('Text', 0, 'abc'),"
            " ('Real', 0, 2.5), ('Fine', 0, 7), ('FloatHuge', 1, 1e300),"
            " ('FloatText', 1, 'x'), ('Float', 1, 0.5)",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::vector<std::string> warnings;
    auto previous = engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning)
            warnings.emplace_back(line);
    });
    PrefsStore store(file.string());
    // The sink goes back right after the store is opened, so the warnings counted below come from
    // the opening itself and not from the reads.
    engine::Debug::SetSink(previous);
    // 2147483648 is one more than INT_MAX and is held to it, as are larger numbers; Low is held to
    // INT_MIN in the same way.
    EXPECT_EQ(store.GetInt("Wide"), INT_MAX);
    EXPECT_EQ(store.GetInt("Wider"), INT_MAX);
    EXPECT_EQ(store.GetInt("Huge"), INT_MAX);
    EXPECT_EQ(store.GetInt("Low"), INT_MIN);
    // A text in an int row has no nearest number, so the row is left out and the caller's default
    // comes back.
    EXPECT_EQ(store.GetInt("Text", 5), 5);
    // The fraction is cut off, 2.5 to 2, and this counts as a change worth a warning.
    EXPECT_EQ(store.GetInt("Real"), 2);
    EXPECT_EQ(store.GetInt("Fine"), 7);
    // A float ends near 3.4e38. Unlike an int that is too large, 1e300 is not held to the limit
    // but left out.
    EXPECT_EQ(store.GetFloat("FloatHuge", 1.5f), 1.5f);
    EXPECT_EQ(store.GetFloat("FloatText", 1.5f), 1.5f);
    EXPECT_EQ(store.GetFloat("Float"), 0.5f);
    // Ten rows less Fine and Float, which fit as they are.
    EXPECT_EQ(warnings.size(), 8u);
    for (const char* key : {"Wide", "Huge", "Text", "FloatHuge"}) {
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
            // The space after the key keeps Wide from being found in the warning about Wider.
            return w.find(std::string("value of ") + key + " ") != std::string::npos;
        })) << key;
    }
}

}  // namespace
