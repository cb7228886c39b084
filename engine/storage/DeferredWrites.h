#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/storage/BackgroundWriter.h"

namespace engine {

// Files that keep up with play. An owner marks its file as changed as often as it likes; at the
// end of the frame the file's whole text is made once, on the main thread, and handed to a
// BackgroundWriter, so the changes of one frame cost one write and the flush to the disk never
// holds up a frame. Each write is whole and atomic: a crash at any instant leaves the previous
// text or a newer one. A scene unload and Flush write everything pending and wait for it; an
// owner that leaves (Remove) has its pending text written first. How each write went is told
// to its owner on the main thread, at the end of a frame or in Flush.
//
// A write that fails (a full disk, a folder gone read-only) stays pending: it is tried again
// after a pause that doubles from kFirstRetrySeconds up to kLongestRetrySeconds, and at once at
// every Flush (the end of the run, a reload, a window closed, a stop signal, the program going to
// the background).
class DeferredWrites : public WorldSystem {
public:
    // Fills `text` (which holds the previous text's storage) with the file's whole new text.
    using MakeText = std::function<void(std::string& text)>;
    using Finished = std::function<void(const StorageResult& result)>;

    DeferredWrites();
    ~DeferredWrites() override;

    static constexpr float kFirstRetrySeconds = 1.0f;
    static constexpr float kLongestRetrySeconds = 30.0f;

    // Registers a file of the data folder; the handle names it in the calls below. With
    // `previous`, each write keeps the file's former text under that name.
    [[nodiscard]] int Add(std::string name, MakeText make, Finished finished,
                          std::string previous = {});
    // Writes the file if it is marked changed, waits for it, and forgets it.
    void Remove(int handle);
    void MarkChanged(int handle);
    // Makes the text of every changed file now, waits until every text handed over is on the
    // disk, and tells the owners how it went.
    void Flush();

    // Texts made and handed to the writer so far, and how many of them reached the disk (a
    // text replaced by a newer one before its turn is never written).
    long long textsMade() const { return textsMade_; }
    long long writesDone() const { return writer_.writesDone(); }

    void OnPhase(FramePhase phase) override;
    SystemOrder Order() const override { return SystemOrder::Saves; }
    void OnSceneUnload() override { Flush(); }
    // The program may not run again once in the background: what is pending goes to the disk now.
    void OnApplicationPause() override { Flush(); }

private:
    struct File {
        int handle = 0;
        std::string name;
        MakeText make;
        Finished finished;
        std::string previous;
        bool changed = false;
        // After a failed write: when to try again, and the pause after the next failure.
        bool failing = false;
        float retryAt = 0.0f;
        float retryPause = 0.0f;
    };
    File* Find(int handle);
    void MakeChangedTexts();
    void NoteResult(File& file, const StorageResult& result);
    void TellOwners();

    std::vector<File> files_;
    std::string text_;
    BackgroundWriter writer_;
    int nextHandle_ = 1;
    long long textsMade_ = 0;
};

}  // namespace engine
