#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/storage/Storage.h"

namespace engine {

// Writes whole files of the data folder (Storage::Write: temporary file, flush to the disk,
// rename) on a worker thread, so the slow flush never holds up the caller. A newer text for a
// file replaces an older one the worker has not started on yet: the file always ends with the
// newest text, and a crash at any instant leaves either some earlier whole text or the newest.
//
// Where threads are not available (the browser build), or when made with `inlineWrites`, every
// write happens at once in Submit on the caller's thread; the rest behaves the same.
class BackgroundWriter {
public:
    struct Finished {
        std::string name;
        StorageResult result;
    };

    explicit BackgroundWriter(bool inlineWrites = false);
    // Writes what is still waiting, then stops the worker.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Hands over the file's whole new text; `text` receives spare storage back (its old
    // contents are of no use), so a caller that writes often allocates rarely.
    // With `previous`, the file's former text is kept under that name (Storage::Write).
    void Submit(const std::string& name, std::string& text, const std::string& previous = {});
    // Blocks until every text submitted so far is written (or has failed).
    void Wait();
    // The writes completed since the last call, oldest first.
    [[nodiscard]] std::vector<Finished> TakeFinished();
    // Texts written to disk so far (superseded texts that were never written do not count).
    long long writesDone() const;

private:
    struct Job {
        std::string name;
        // Resolved when submitted, so the worker never reads the data folder setting.
        std::string path;
        std::string previous;
        std::string previousPath;
        std::string text;
    };
    void Run();
    void WriteOne(Job& job);

    bool inline_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<std::string> spare_;
    std::vector<Finished> finished_;
    bool busy_ = false;
    bool stopping_ = false;
    long long writesDone_ = 0;
#ifndef __EMSCRIPTEN__
    std::thread worker_;
#endif
};

}  // namespace engine
