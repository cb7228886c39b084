/*
 * Turns change marks into file writes and reports the results. MarkChanged only sets a flag; at
 * the end of a frame or in Flush, MakeChangedTexts builds and submits each marked text, and
 * TellOwners matches finished writes to files by name, notes failures for a retry and calls the
 * owners back. The end of a frame does not wait for the writer, so a result may arrive in a later
 * frame.
 */
#include "engine/storage/DeferredWrites.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

DeferredWrites::DeferredWrites() = default;

DeferredWrites::~DeferredWrites() {
    // Owners remove their files before they go; what they handed over is written by the
    // writer's own end.
    writer_.Wait();
}

int DeferredWrites::Add(std::string name, MakeText make, Finished finished, std::string previous) {
    File file;
    file.previous = std::move(previous);
    file.handle = nextHandle_++;
    file.name = std::move(name);
    file.make = std::move(make);
    file.finished = std::move(finished);
    files_.push_back(std::move(file));
    return files_.back().handle;
}

DeferredWrites::File* DeferredWrites::Find(int handle) {
    auto it = std::find_if(files_.begin(), files_.end(),
                           [handle](const File& f) { return f.handle == handle; });
    return it == files_.end() ? nullptr : &*it;
}

void DeferredWrites::Remove(int handle) {
    if (Find(handle) == nullptr)
        return;
    Flush();
    // Erased by handle, since callbacks run by Flush may have changed the list.
    std::erase_if(files_, [handle](const File& f) { return f.handle == handle; });
}

void DeferredWrites::MarkChanged(int handle) {
    if (File* file = Find(handle))
        file->changed = true;
}

void DeferredWrites::Flush() {
    for (File& file : files_)
        file.changed = file.changed || file.failing;
    MakeChangedTexts();
    // Waiting before telling lets the owners hear about the texts just submitted too.
    writer_.Wait();
    TellOwners();
}

void DeferredWrites::OnPhase(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame)
        return;
    const float now = Time::unscaledTime();
    for (File& file : files_) {
        if (file.failing && now >= file.retryAt)
            file.changed = true;
    }
    MakeChangedTexts();
    TellOwners();
}

void DeferredWrites::MakeChangedTexts() {
    // By index: making a text may mark files or add new ones.
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!files_[i].changed)
            continue;
        // Cleared before the text is made, so a mark set meanwhile survives for a later pass. The
        // callback is copied because it may add files, which can move the list's elements while it
        // runs.
        files_[i].changed = false;
        MakeText make = files_[i].make;
        const std::string name = files_[i].name;
        const std::string previous = files_[i].previous;
        make(text_);
        writer_.Submit(name, text_, previous);
        ++textsMade_;
    }
}

void DeferredWrites::NoteResult(File& file, const StorageResult& result) {
    if (result) {
        file.failing = false;
        file.retryPause = 0.0f;
        return;
    }
    // Tried again later, or at the next flush, with the newest text.
    file.failing = true;
    // Repeated failures pause for 1, 2, 4, 8, 16 and then 30 seconds, since doubling 16 gives 32,
    // which is capped. A success resets the pause, so the next failure starts at 1 again.
    file.retryPause = file.retryPause <= 0.0f
                          ? kFirstRetrySeconds
                          : std::min(file.retryPause * 2.0f, kLongestRetrySeconds);
    file.retryAt = Time::unscaledTime() + file.retryPause;
}

void DeferredWrites::TellOwners() {
    for (const BackgroundWriter::Finished& done : writer_.TakeFinished()) {
        for (std::size_t i = 0; i < files_.size(); ++i) {
            if (files_[i].name != done.name)
                continue;
            NoteResult(files_[i], done.result);
            if (!files_[i].finished)
                break;
            // Called through a copy, as the owner may add or remove files from inside it.
            Finished finished = files_[i].finished;
            finished(done.result);
            break;
        }
    }
}

}  // namespace engine
