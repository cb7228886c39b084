/*
 * Writes queued file texts one after another on a single worker thread, or at once on the caller's
 * thread in inline mode. Submit queues a job and wakes Run, which takes jobs from the front and
 * passes them to WriteOne; results gather until TakeFinished collects them. One mutex guards the
 * queue, spare strings, results and flags, and is not held while the disk is written.
 */
#include "engine/storage/BackgroundWriter.h"

namespace engine {

BackgroundWriter::BackgroundWriter(bool inlineWrites) : inline_(inlineWrites) {
#ifdef __EMSCRIPTEN__
    inline_ = true;
#else
    if (!inline_)
        worker_ = std::thread([this] { Run(); });
#endif
}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot test the flag, miss the wake-up and then sleep
        // for good. Run returns only once the queue is empty, so the join waits for the remaining
        // writes.
        stopping_ = true;
    }
    wake_.notify_all();
#ifndef __EMSCRIPTEN__
    if (worker_.joinable())
        worker_.join();
#endif
}

void BackgroundWriter::Submit(const std::string& name, std::string& text,
                              const std::string& previous) {
    std::string path = Storage::PathOf(name);
    std::string previousPath = previous.empty() ? std::string() : Storage::PathOf(previous);
    if (inline_ || path.empty() || (!previous.empty() && previousPath.empty())) {
        Job job{name, std::move(path), previous, std::move(previousPath), std::move(text)};
        WriteOne(job);
        text = std::move(job.text);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string spare = spare_.empty() ? std::string() : std::move(spare_.back());
        if (!spare_.empty())
            spare_.pop_back();
        bool replaced = false;
        // Only waiting jobs are searched: a text for the file being written right now queues
        // behind it, and the single worker keeps their order.
        for (Job& waiting : queue_) {
            if (waiting.path == path) {
                std::swap(waiting.text, text);
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            queue_.push_back(
                Job{name, std::move(path), previous, std::move(previousPath), std::move(text)});
            text = std::move(spare);
        } else if (spare_.size() < 2) {
            spare_.push_back(std::move(spare));
        }
    }
    wake_.notify_one();
}

void BackgroundWriter::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::vector<BackgroundWriter::Finished> BackgroundWriter::TakeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Finished> out;
    out.swap(finished_);
    return out;
}

long long BackgroundWriter::writesDone() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writesDone_;
}

void BackgroundWriter::WriteOne(Job& job) {
    // A name that did not resolve goes to Storage as it is, which refuses it and says why.
    const bool resolved = !job.path.empty() && (job.previous.empty() || !job.previousPath.empty());
    StorageResult result = resolved
                               ? Storage::WritePathAtomically(job.path, job.text, job.previousPath)
                               : Storage::Write(job.name, job.text, job.previous);
    // Locked only after the write, so Submit is not held up by the disk. The caller must not hold
    // the mutex already.
    std::lock_guard<std::mutex> lock(mutex_);
    if (result)
        ++writesDone_;
    finished_.push_back(Finished{job.name, std::move(result)});
}

void BackgroundWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            if (stopping_)
                return;
            continue;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so Wait cannot take an empty queue for idle while a
        // job is in hand.
        busy_ = true;
        lock.unlock();
        WriteOne(job);
        lock.lock();
        busy_ = false;
        if (spare_.size() < 2)
            spare_.push_back(std::move(job.text));
        if (queue_.empty())
            idle_.notify_all();
    }
}

}  // namespace engine
