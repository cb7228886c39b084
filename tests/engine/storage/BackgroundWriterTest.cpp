/*
 * Checks file writes that are handed over now and carried out later. BackgroundWriter takes a name
 * and a text through Submit; Wait blocks until the submitted work is done, and TakeFinished then
 * hands over the results. DeferredWrites sits at the level of frames: an owner adds a file with
 * one callback that makes its text and one that hears the result, then only marks it changed. The
 * text is made at the end of the frame, or earlier when the file is removed or the application
 * pauses. Results are confirmed by reading the files back through Storage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/DeferredWrites.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestWorld.h"

using engine::BackgroundWriter;
using engine::Storage;
using engine::StorageStatus;

namespace {

// The parameter is handed to the writer's constructor: true writes inline within the submitting
// call, false leaves the work to a worker.
class BackgroundWriterTest : public ::testing::TestWithParam<bool> {
protected:
    // The body runs after the members are built, so the temporary folder already exists when
    // storage is pointed at it.
    BackgroundWriterTest() { engine::Application::SetPersistentDataPath(dir.str()); }

    engine::World world;
    std::string Contents(const std::string& name) const {
        std::string text;
        EXPECT_TRUE(Storage::Read(name, text)) << name;
        return text;
    }
    testing_support::TempDir dir;
};

// Two files with 200 texts each make 400 submissions. A worker may skip a text that a newer one
// for the same file has replaced, so its count can lie anywhere from 2, one write per file, to
// 400.
TEST_P(BackgroundWriterTest, EachFileEndsWithItsNewestText) {
    BackgroundWriter writer(GetParam());
    for (int i = 1; i <= 200; ++i) {
        std::string text = "save " + std::to_string(i);
        writer.Submit("a.json", text);
        std::string other = "other " + std::to_string(i);
        writer.Submit("b.json", other);
    }
    writer.Wait();
    EXPECT_EQ(Contents("a.json"), "save 200");
    EXPECT_EQ(Contents("b.json"), "other 200");
    const std::vector<BackgroundWriter::Finished> finished = writer.TakeFinished();
    // Each write that was carried out gives one result, while skipped texts give none.
    EXPECT_EQ(static_cast<long long>(finished.size()), writer.writesDone());
    EXPECT_GE(writer.writesDone(), 2);
    EXPECT_LE(writer.writesDone(), 400);
    for (const auto& done : finished)
        EXPECT_TRUE(done.result) << done.result.message;
    if (GetParam()) {
        EXPECT_EQ(writer.writesDone(), 400) << "inline, every text is written at once";
    }
    // The earlier call took the whole list, so a result is reported only once.
    EXPECT_TRUE(writer.TakeFinished().empty());
}

TEST_P(BackgroundWriterTest, FailuresComeBackAndKeepTheOldFile) {
    BackgroundWriter writer(GetParam());
    std::string old = "old";
    writer.Submit("save.json", old);
    writer.Wait();
    // Taking this result also empties the list, so the count of 2 below covers only the failing
    // writes.
    ASSERT_EQ(writer.TakeFinished().size(), 1u) << "the first write comes back";
    {
        testing_support::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        std::string big(4096, 'n');
        writer.Submit("save.json", big);
        std::string refused = "x";
        writer.Submit("../outside.json", refused);
        // Wait has to stand inside this block, so that a worker tries both writes while the limit
        // is still in force.
        writer.Wait();
    }
    const auto finished = writer.TakeFinished();
    ASSERT_EQ(finished.size(), 2u);
    // Results are matched by file name, so the check does not depend on their order.
    for (const auto& done : finished) {
        const StorageStatus expected =
            done.name == "save.json" ? StorageStatus::Failed : StorageStatus::Refused;
        EXPECT_EQ(done.result.status, expected) << done.name << ": " << done.result.message;
    }
    EXPECT_EQ(Contents("save.json"), "old");
}

INSTANTIATE_TEST_SUITE_P(WorkerAndInline, BackgroundWriterTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Inline" : "Worker"; });

class DeferredWritesTest : public testing_support::WorldTest {};

TEST_F(DeferredWritesTest, AChangedFileIsWrittenOnceAtTheEndOfItsFrameAndOwnersHearHow) {
    auto& saves = world->System<engine::DeferredWrites>();
    int made = 0;
    std::vector<StorageStatus> heard;
    // Both callbacks hold references to locals of this test, so the file must be removed before
    // they go out of scope; Remove below does that.
    const int file = saves.Add(
        "state.json", [&](std::string& text) { text = "state " + std::to_string(++made); },
        [&](const engine::StorageResult& result) { heard.push_back(result.status); });
    for (int i = 0; i < 5; ++i)
        saves.MarkChanged(file);
    EXPECT_EQ(made, 0) << "texts are made at the end of the frame";
    Frames(1);
    EXPECT_EQ(made, 1);
    // The frame has made the text, but the write may still be under way; after Flush it is done
    // and the owner has been told.
    saves.Flush();
    EXPECT_EQ(heard, std::vector<StorageStatus>{StorageStatus::Ok});
    Frames(2);
    EXPECT_EQ(made, 1) << "unchanged, nothing is made";
    saves.MarkChanged(file);
    saves.Remove(file);
    EXPECT_EQ(made, 2) << "a leaving owner's change is written first";
    EXPECT_EQ(heard, (std::vector<StorageStatus>{StorageStatus::Ok, StorageStatus::Ok}));
    std::string text;
    ASSERT_TRUE(Storage::Read("state.json", text));
    EXPECT_EQ(text, "state 2");
    saves.MarkChanged(file);
    Frames(1);
    EXPECT_EQ(made, 2) << "a removed file is forgotten";
}

// A phone may end a program in the background without a word: a pause writes what is pending
// before the frame it changed in has ended.
TEST_F(DeferredWritesTest, APauseWritesWhatIsPendingAtOnce) {
    auto& saves = world->System<engine::DeferredWrites>();
    const int file = saves.Add(
        "paused.json", [](std::string& text) { text = "farm"; },
        [](const engine::StorageResult&) {});
    saves.MarkChanged(file);
    // No frame is run between the change and the read, so the file must be complete when this call
    // returns.
    world->ApplicationPaused();
    std::string text;
    ASSERT_TRUE(Storage::Read("paused.json", text));
    EXPECT_EQ(text, "farm");
    saves.Remove(file);
}

}  // namespace
