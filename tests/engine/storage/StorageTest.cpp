/*
 * Checks Storage against real files in a temporary folder that is set as the application's data
 * path. Most tests call it by plain file name, compare the returned status, then look at the
 * folder itself to see that old contents survived and no temporary file stayed behind. Failures
 * are provoked for real, by folder permissions, a file-size limit, folders and pipes in the way,
 * and a data path that runs through a regular file. The last test kills a writing child process
 * again and again to show that a replaced file is whole at any moment.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/storage/Storage.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Unprivileged.h"

using engine::Storage;
using engine::StorageResult;
using engine::StorageStatus;
namespace fs = std::filesystem;

namespace engine {
void PrintTo(StorageStatus status, std::ostream* out) {
    static const char* const names[] = {"Ok", "Missing", "Refused", "Failed"};
    *out << names[static_cast<int>(status)];
}
}  // namespace engine

namespace {

class StorageTest : public ::testing::Test {
protected:
    StorageTest() { engine::Application::SetPersistentDataPath(dir.str()); }

    engine::World world;

    // Lists hidden names too, so a temporary file left by a write would show up. The folder is
    // walked in no fixed order, hence the sort before names are compared.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Contents(const std::string& name) const {
        std::string text;
        EXPECT_TRUE(Storage::Read(name, text)) << name;
        return text;
    }

    // The old file survives a failed write, and the temporary file is cleaned up.
    void ExpectFailedWriteKeepsOld(const std::string& newText) {
        // The caller must first have written "old document" to save.json, as the only file in the
        // folder, and have set up whatever makes this write fail.
        engine::StorageResult result = Storage::Write("save.json", newText);
        EXPECT_EQ(result.status, StorageStatus::Failed);
        EXPECT_NE(result.message.find("save.json"), std::string::npos) << result.message;
        EXPECT_EQ(Contents("save.json"), "old document");
        EXPECT_EQ(Listing(), std::vector<std::string>{"save.json"});
    }

    testing_support::TempDir dir;
};

TEST_F(StorageTest, AcceptsOnlyPlainFileNames) {
    struct Case {
        std::string name;
        bool valid;
    };
    // The name with a zero byte is built with its length, 14, because a plain literal would end at
    // the zero and become the valid name "Game". The two long names mark the limit: 200 characters
    // pass, 201 do not.
    const Case cases[] = {
        {"GameData.json", true},
        {"analytics.jsonl", true},
        {".hidden", true},
        {"a.b.c", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../GameData.json", false},
        {"sub/GameData.json", false},
        {"/etc/passwd", false},
        {"..\\GameData.json", false},
        {"evil..json", false},
        {std::string("Game\0Data.json", 14), false},
        {std::string(200, 'a'), true},
        {std::string(201, 'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Storage::IsValidName(c.name), c.valid) << c.name;
        engine::StorageResult written = Storage::Write(c.name, "x");
        EXPECT_EQ(written.status, c.valid ? StorageStatus::Ok : StorageStatus::Refused)
            << c.name.size() << " bytes: " << written.message;
        // Filled beforehand so that the check below proves a refused read empties the text instead
        // of leaving old contents in it.
        std::string text = "untouched";
        if (!c.valid) {
            EXPECT_EQ(Storage::PathOf(c.name), "") << c.name;
            EXPECT_EQ(Storage::Read(c.name, text).status, StorageStatus::Refused) << c.name;
            EXPECT_EQ(text, "") << c.name;
            EXPECT_FALSE(Storage::Exists(c.name)) << c.name;
            EXPECT_EQ(Storage::Delete(c.name).status, StorageStatus::Refused) << c.name;
            EXPECT_EQ(Storage::Append(c.name, "x").status, StorageStatus::Refused) << c.name;
            EXPECT_EQ(Storage::Move(c.name, "x").status, StorageStatus::Refused) << c.name;
            // GameData.json exists since the first case, so the refusal here can only come from
            // the target name.
            EXPECT_EQ(Storage::Move("GameData.json", c.name).status, StorageStatus::Refused)
                << c.name;
        }
    }
    // Nothing escaped the folder.
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "GameData.json"));
    // The case "sub/GameData.json" must not have created its folder on the way to being refused.
    EXPECT_FALSE(fs::exists(dir.path() / "sub"));
}

TEST_F(StorageTest, WritesReadsReplacesAndDeletesWholeFiles) {
    // 17 bytes with a line break, a zero and two bytes that are not valid UTF-8: reading them back
    // equal shows that nothing is converted or cut at the zero.
    const std::string binary("line one\n\0\xff\xfe tail", 17);
    EXPECT_FALSE(Storage::Exists("save.json"));
    std::string text = "stale";
    EXPECT_EQ(Storage::Read("save.json", text).status, StorageStatus::Missing);
    EXPECT_EQ(text, "");

    ASSERT_TRUE(Storage::Write("save.json", binary));
    EXPECT_TRUE(Storage::Exists("save.json"));
    EXPECT_EQ(Contents("save.json"), binary);

    // Shorter than the 17 bytes before it, so a write that failed to drop the old end would show
    // here.
    ASSERT_TRUE(Storage::Write("save.json", "short"));
    EXPECT_EQ(Contents("save.json"), "short");
    // An empty text still makes a file, which is not the same as a missing one.
    ASSERT_TRUE(Storage::Write("save.json", ""));
    EXPECT_TRUE(Storage::Exists("save.json"));
    EXPECT_EQ(Contents("save.json"), "");
    // No temporary files are left behind.
    EXPECT_EQ(Listing(), std::vector<std::string>{"save.json"});

    // The file does not exist yet, so the first append also creates it.
    EXPECT_TRUE(Storage::Append("log.jsonl", "one\n"));
    EXPECT_TRUE(Storage::Append("log.jsonl", "two\n"));
    EXPECT_EQ(Contents("log.jsonl"), "one\ntwo\n");
    EXPECT_TRUE(Storage::Delete("log.jsonl"));

    EXPECT_TRUE(Storage::Delete("save.json"));
    EXPECT_FALSE(Storage::Exists("save.json"));
    EXPECT_EQ(Storage::Delete("save.json").status, StorageStatus::Missing);
    EXPECT_TRUE(Listing().empty());
}

TEST_F(StorageTest, MoveNeverReplacesAnExistingFile) {
    ASSERT_TRUE(Storage::Write("a.json", "A"));
    ASSERT_TRUE(Storage::Write("b.json", "B"));

    engine::StorageResult refused = Storage::Move("a.json", "b.json");
    EXPECT_EQ(refused.status, StorageStatus::Failed);
    // The message names the target, the file that stood in the way.
    EXPECT_NE(refused.message.find("b.json"), std::string::npos) << refused.message;
    EXPECT_EQ(Contents("a.json"), "A");
    EXPECT_EQ(Contents("b.json"), "B");

    EXPECT_TRUE(Storage::Move("a.json", "c.json"));
    EXPECT_FALSE(Storage::Exists("a.json"));
    EXPECT_EQ(Contents("c.json"), "A");
    // a.json has moved away, so this reports a missing source, unlike the taken target above,
    // which counts as a failure.
    EXPECT_EQ(Storage::Move("a.json", "d.json").status, StorageStatus::Missing);
}

TEST_F(StorageTest, WriteIntoFolderWithoutPermissionFailsAndKeepsOldFile) {
    ASSERT_TRUE(Storage::Write("save.json", "old document"));
    // Permissions do not stop root, so the attempt goes through a helper meant for places where
    // they count. The lambda answers with a bool, and the expectations stand outside it.
    const bool refused = testing_support::WherePermissionsBind(dir.path(), [&] {
        // Without write permission on the folder no entry can be created or renamed in it, though
        // save.json itself could still be opened for writing. That the write fails shows it needs
        // a new entry in the folder instead of overwriting in place.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        engine::StorageResult result = Storage::Write("save.json", "new document");
        // Given back before the lambda returns, so that later steps can work in the folder again.
        fs::permissions(dir.path(), fs::perms::owner_all);
        return result.status == StorageStatus::Failed &&
               result.message.find("save.json") != std::string::npos;
    });
    EXPECT_TRUE(refused) << "the write must fail and say which file";
    EXPECT_EQ(Contents("save.json"), "old document");
    EXPECT_EQ(Listing(), std::vector<std::string>{"save.json"});
}

TEST_F(StorageTest, FilesKeptAsideTakeTheFirstFreeNumberAndNeverReplaceOne) {
    ASSERT_TRUE(Storage::Write("GameData.json", "first"));
    ASSERT_TRUE(Storage::Write("GameData.damaged.json", "older copy"));
    // A folder takes up a name just as a file does: the plain name and number 2 are gone, so the
    // copy below gets number 3.
    fs::create_directory(dir.path() / "GameData.damaged-2.json");
    std::string kept;
    ASSERT_TRUE(Storage::CopyAside("GameData.json", "damaged", "first", &kept));
    EXPECT_EQ(kept, "GameData.damaged-3.json");
    EXPECT_EQ(Contents("GameData.damaged-3.json"), "first");
    EXPECT_EQ(Contents("GameData.damaged.json"), "older copy");
    EXPECT_EQ(Contents("GameData.json"), "first") << "a copy leaves the file";

    // The label has changed and no file carries it yet, so the name gets no number.
    ASSERT_TRUE(Storage::MoveAside("GameData.json", "unreadable", &kept));
    EXPECT_EQ(kept, "GameData.unreadable.json");
    EXPECT_FALSE(Storage::Exists("GameData.json"));
    EXPECT_EQ(Storage::MoveAside("GameData.json", "unreadable", &kept).status,
              StorageStatus::Missing);

    ASSERT_TRUE(Storage::Write("prefs.db", "p"));
    ASSERT_TRUE(Storage::MoveAside("prefs.db", "damaged", &kept));
    // The label goes in front of the extension, whatever the extension is.
    EXPECT_EQ(kept, "prefs.damaged.db");
}

TEST_F(StorageTest, KeepingAsideFailsWhenEverySpareNameIsTaken) {
    ASSERT_TRUE(Storage::Write("save.json", "only copy"));
    std::ofstream(dir.path() / "save.damaged.json") << "taken";
    // The name without a number counts as the first, so numbering starts at 2 and kAsideNames
    // names are taken in all. Each stream is a temporary that closes at the end of its statement,
    // so the files are complete before the move is tried.
    for (int n = 2; n <= Storage::kAsideNames; ++n)
        std::ofstream(dir.path() / ("save.damaged-" + std::to_string(n) + ".json")) << "taken";
    std::string kept;
    engine::StorageResult moved = Storage::MoveAside("save.json", "damaged", &kept);
    EXPECT_EQ(moved.status, StorageStatus::Failed);
    EXPECT_NE(moved.message.find("every spare name"), std::string::npos) << moved.message;
    EXPECT_EQ(Storage::CopyAside("save.json", "damaged", "only copy", &kept).status,
              StorageStatus::Failed);
    // With no free name both calls must give up, leaving the source and the copies already there
    // as they were.
    EXPECT_EQ(Contents("save.json"), "only copy");
    EXPECT_EQ(Contents("save.damaged.json"), "taken");
}

TEST_F(StorageTest, LeftoverTemporaryFilesOfAFileAreRemoved) {
    std::ofstream(dir.path() / ".save.json.tmp-abc123") << "cut short";
    // Same ending but another file's name: cleaning up for save.json must leave it alone, as a
    // write of other.json could be using it.
    std::ofstream(dir.path() / ".other.json.tmp-abc123") << "not ours";
    ASSERT_TRUE(Storage::Write("save.json", "whole"));
    Storage::RemoveLeftoverTemporaries("save.json");
    EXPECT_EQ(Listing(), (std::vector<std::string>{".other.json.tmp-abc123", "save.json"}));
}

TEST_F(StorageTest, WriteBeyondTheFileSizeLimitFailsAndKeepsOldFile) {
    // The file-size limit binds every user, root included.
    ASSERT_TRUE(Storage::Write("save.json", "old document"));
    testing_support::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.active());

    // 64 KiB against a limit of 4 KiB, so the write breaks off partway; the old text of 12 bytes
    // is far below the limit.
    ExpectFailedWriteKeepsOld(std::string(64 * 1024, 'n'));
}

TEST_F(StorageTest, FolderInTheWayOfTheFileFailsAndKeepsIt) {
    // save.json becomes a folder with something in it, so a write that cleared the way for itself
    // would destroy contents.
    fs::create_directories(dir.path() / "save.json" / "inside");
    EXPECT_FALSE(Storage::Exists("save.json"));
    std::string text;
    EXPECT_EQ(Storage::Read("save.json", text).status, StorageStatus::NotAFile);
    EXPECT_EQ(Storage::Write("save.json", "new").status, StorageStatus::Failed);
    EXPECT_TRUE(fs::is_directory(dir.path() / "save.json" / "inside"));
    // The failed write must also have removed any temporary file it made.
    EXPECT_EQ(Listing(), std::vector<std::string>{"save.json"});
}

TEST_F(StorageTest, OnlyRegularFilesAreReadAndOnlyUpToTheirBound) {
    // A pipe nobody writes to and a device without end are refused at once, not waited on.
    const std::string pipe = (dir.path() / "pipe.json").string();
    // Opening a pipe for reading normally blocks until a writer appears, so a read that did not
    // check the kind of file first could hang the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string text;
    for (const std::string& path : {pipe, std::string("/dev/zero"), std::string("/dev/null")}) {
        // ReadPath takes a full path, which lets the test reach devices outside the data folder;
        // the 1024 is the most bytes it may read.
        StorageResult read = Storage::ReadPath(path, text, 1024);
        EXPECT_EQ(read.status, StorageStatus::NotAFile) << path;
        EXPECT_NE(read.message.find("not a file"), std::string::npos) << read.message;
    }
    ASSERT_TRUE(Storage::Write("big.json", std::string(2000, 'b')));
    // The bound is inclusive: a file of 2000 bytes is too large for 1999 and fits 2000. A refused
    // read leaves the text empty, not cut to the bound.
    EXPECT_EQ(Storage::Read("big.json", text, 1999).status, StorageStatus::TooLarge);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(Storage::Read("big.json", text, 2000));
    EXPECT_EQ(text.size(), 2000u);
}

TEST_F(StorageTest, DataFolderUnderARegularFileFailsEveryOperation) {
    // A path whose parent is a regular file cannot be written by anybody, root included.
    std::ofstream(dir.path() / "plain") << "x";
    engine::Application::SetPersistentDataPath((dir.path() / "plain" / "data").string());
    std::string text;
    EXPECT_FALSE(Storage::Exists("save.json"));
    // Failed, not Missing: the folder itself cannot be reached, so a caller must not take this for
    // a first start without a save.
    EXPECT_EQ(Storage::Read("save.json", text).status, StorageStatus::Failed);
    EXPECT_EQ(Storage::Write("save.json", "new").status, StorageStatus::Failed);
    EXPECT_EQ(Storage::Append("save.json", "new").status, StorageStatus::Failed);
    EXPECT_EQ(Storage::Delete("save.json").status, StorageStatus::Failed);
}

// A writer killed at any instant leaves the old or the new document, whole.
TEST_F(StorageTest, KilledWriterLeavesOldOrNewDocument) {
    // The two documents differ in every byte and in length, 204800 against 153603, so a mixture or
    // a cut-off file equals neither.
    const std::string first(200 * 1024, 'a');
    const std::string second = std::string(150 * 1024, 'b') + "end";
    const std::string path = (dir.path() / "save.json").string();
    // A whole document is in place before the first kill; later rounds start from whichever one
    // the last round left.
    ASSERT_TRUE(Storage::WritePathAtomically(path, first));

    for (int round = 0; round < 24; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // The child loops until it is killed, writing second on even turns and first on odd
            // ones. It leaves only through _exit, which skips destructors and exit handlers, so it
            // cannot delete the temporary folder the parent still uses.
            for (int i = 0;; ++i) {
                if (!Storage::WritePathAtomically(path, i % 2 == 0 ? second : first))
                    ::_exit(3);
                // One byte down the pipe for each finished write lets the parent count them.
                char done = 1;
                if (::write(ready[1], &done, 1) != 1)
                    ::_exit(4);
            }
        }
        ::close(ready[1]);
        // Let the child finish a varying number of writes, then kill it somewhere in the next.
        for (int done = 0; done < 1 + round % 3; ++done) {
            char byte;
            // The parent has closed its own writing end, so if the child dies early this read
            // returns 0 and fails instead of waiting forever.
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        }
        // Volatile keeps the compiler from dropping the loop, whose only use is the time it takes.
        // It runs from 0 turns in round 0 to 460000 in round 23, moving the kill to different
        // points of a write.
        volatile unsigned sink = 0;
        for (int spin = 0; spin < round * 20000; ++spin)
            sink = sink + static_cast<unsigned>(spin);
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure it is gone before the file is read, so no write can
        // still change it.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        // A child that left with code 3 or 4 was not killed by a signal, so a failed write or pipe
        // is caught here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;

        std::string text;
        ASSERT_TRUE(Storage::ReadPath(path, text));
        // Compared inside EXPECT_TRUE so that a failure reports the size instead of printing
        // documents of up to 200 KiB.
        EXPECT_TRUE(text == first || text == second)
            << "round " << round << ": a document of " << text.size() << " bytes";
    }
}

}  // namespace
