// The write side of the preference store: changes kept in memory, committed in batches by a
// writer thread of the store's own.
#include <sqlite3.h>

#include "engine/core/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsValueTypes.h"

namespace engine {

namespace {

// Where threads are missing (the browser) every commit is written by the caller.
#ifdef __EMSCRIPTEN__
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = true;
#endif

}  // namespace

PrefsStore::Change& PrefsStore::ChangeOf(std::string_view key) {
    // A handful of keys change between two commits; the same ones again and again.
    for (std::size_t i = 0; i < changeCount_; ++i) {
        if (changes_[i].key == key)
            return changes_[i];
    }
    if (changeCount_ == changes_.size()) {
        // Room for the usual texts (a time stamp), as the slot serves other keys in later
        // commits: a text changing once a second then allocates nothing.
        changes_.emplace_back();
        changes_.back().text.reserve(kChangeTextReserved);
    }
    Change& change = changes_[changeCount_++];
    change.key.assign(key.data(), key.size());
    return change;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), Value(std::in_place_type<int>, value));
    else
        it->second.emplace<int>(value);
    if (db_ == nullptr)
        return;
    Change& change = ChangeOf(key);
    change.kind = ChangeKind::Int;
    change.intValue = value;
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), Value(std::in_place_type<float>, value));
    else
        it->second.emplace<float>(value);
    if (db_ == nullptr)
        return;
    Change& change = ChangeOf(key);
    change.kind = ChangeKind::Float;
    change.floatValue = value;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (auto* text = std::get_if<std::string>(&it->second)) {
        text->assign(value);
    } else {
        it->second = std::string(value);
    }
    if (db_ == nullptr)
        return;
    Change& change = ChangeOf(key);
    change.kind = ChangeKind::Text;
    change.text.assign(value.data(), value.size());
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end())
        values_.erase(it);
    if (db_ == nullptr)
        return;
    ChangeOf(key).kind = ChangeKind::Delete;
}

void PrefsStore::DeleteAll() {
    values_.clear();
    // Everything before is wiped by the delete, which the next commit runs first.
    changeCount_ = 0;
    if (db_ != nullptr)
        wipeAll_ = true;
}

bool PrefsStore::Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE)
        return true;
    std::lock_guard<std::mutex> lock(mutex_);
    if (writeError_.empty())
        writeError_ = sqlite3_errmsg(db_);
    return false;
}

void PrefsStore::Write(const Batch& batch) {
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && batch.deleteAll)
        ok = Run(deleteAll_);
    for (std::size_t i = 0; ok && i < batch.count; ++i) {
        const Change& change = batch.changes[i];
        sqlite3_stmt* statement = change.kind == ChangeKind::Delete ? delete_ : upsert_;
        sqlite3_bind_text(statement, 1, change.key.data(), static_cast<int>(change.key.size()),
                          SQLITE_STATIC);
        switch (change.kind) {
            case ChangeKind::Int:
                sqlite3_bind_int(statement, 2, kInt);
                sqlite3_bind_int(statement, 3, change.intValue);
                break;
            case ChangeKind::Float:
                sqlite3_bind_int(statement, 2, kFloat);
                sqlite3_bind_double(statement, 3, static_cast<double>(change.floatValue));
                break;
            case ChangeKind::Text:
                sqlite3_bind_int(statement, 2, kText);
                sqlite3_bind_text(statement, 3, change.text.data(),
                                  static_cast<int>(change.text.size()), SQLITE_STATIC);
                break;
            case ChangeKind::Delete:
                break;
        }
        ok = Run(statement);
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        platform::DataChanged();  // the browser keeps the file once it changed
        std::lock_guard<std::mutex> lock(mutex_);
        ++commits_;
        return;
    }
    std::string error = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    std::lock_guard<std::mutex> lock(mutex_);
    if (writeError_.empty())
        writeError_ = error;
}

void PrefsStore::Commit() {
    ReportWriteError();
    if (db_ == nullptr || !HasPending())
        return;
    if (!kWriterThread) {
        Batch batch;
        batch.changes.swap(changes_);
        batch.count = changeCount_;
        batch.deleteAll = wipeAll_;
        Write(batch);
        changes_.swap(batch.changes);
        changeCount_ = 0;
        wipeAll_ = false;
        ReportWriteError();
        return;
    }
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return !handedWaiting_; });
        // The writer's finished batch comes back as the next one to fill.
        handed_.changes.swap(changes_);
        handed_.count = changeCount_;
        handed_.deleteAll = wipeAll_;
        handedWaiting_ = true;
        changeCount_ = 0;
        wipeAll_ = false;
    }
#ifndef __EMSCRIPTEN__
    if (!writer_.joinable())
        writer_ = std::thread([this] { WriterLoop(); });
#endif
    wake_.notify_one();
}

void PrefsStore::Flush() {
    Commit();
    if (kWriterThread) {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return !handedWaiting_; });
    }
    ReportWriteError();
}

long long PrefsStore::commits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commits_;
}

void PrefsStore::WriterLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || handedWaiting_; });
        if (handedWaiting_) {
            lock.unlock();
            Write(handed_);
            lock.lock();
            handedWaiting_ = false;
            done_.notify_all();
            continue;
        }
        // Closing checkpoints the journal into the file, which flushes it to the disk: that
        // too happens here, not on the caller's thread.
        lock.unlock();
        Close();
        return;
    }
}

void PrefsStore::StopWriter() {
    Flush();
#ifndef __EMSCRIPTEN__
    if (writer_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        writer_.join();
    }
#endif
}

void PrefsStore::ReportWriteError() {
    std::string error;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        error.swap(writeError_);
    }
    if (!error.empty())
        Report(error);
}

}  // namespace engine
