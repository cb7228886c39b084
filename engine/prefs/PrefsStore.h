#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A key-value store of ints, floats and texts kept in one SQLite file (one table of key, type
// and value; WAL journal). Reads and writes go to a copy held in memory; what changed is
// committed to the file together, in one transaction, by Commit (the owner calls it about twice
// a second) and by Flush (pause, quit, closing): a crash loses at most the changes since the
// last commit, and the file always holds the whole of some commit. The commits, the journal's
// checkpoints and every flush to the disk run on a writer thread of the store's own, so none
// of them holds up the caller (in the browser, which has no threads, Commit writes at once).
//
// A file that SQLite finds is no database or is corrupt (or is no store of ours, or a folder) is
// damaged: it is kept aside as "prefs.damaged.db" (numbered when taken, with its journal), a
// fresh store starts in its place, so what is earned from then on persists, and the values the
// damaged file still yields are read into the fresh store; one error line says so. A file that
// cannot be reached as it should (another run keeps it busy, no permission, a full disk, an
// input/output error), or a damaged one that cannot be moved aside, is left untouched: the store
// runs on the values that could be read from it (or the callers' defaults) and keeps this run's
// writes in memory only; one error line says so.
class PrefsStore {
public:
    explicit PrefsStore(std::string path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    const std::string& path() const { return path_; }
    // False when the file could not be used and writes stay in memory.
    bool persistent() const { return db_ != nullptr; }

    // The stored value, or `defaultValue` when the key is missing or holds another type.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue = {}) const;
    // Whether the key holds exactly this text (asked without copying it).
    [[nodiscard]] bool HoldsString(std::string_view key, std::string_view value) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    // A write replaces the key's value whatever type it held.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The spacing of commits the owner keeps to: a kill loses at most twice this.
    static constexpr double kCommitSpacingSeconds = 0.5;
    // Whether changes are waiting for a commit.
    bool HasPending() const { return changeCount_ > 0 || wipeAll_; }
    // Hands the changes so far to the writer. At most one commit is under way: this first waits
    // for the previous one to end (which it has, unless commits come faster than the disk).
    void Commit();
    // Commits and waits until everything changed so far is in the file.
    void Flush();
    // Transactions committed to the file so far.
    long long commits() const;

private:
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    // Why the file could not be used (empty when it could), and whether that makes it damaged.
    struct OpenFailure {
        std::string what;
        bool damaged = false;
    };
    [[nodiscard]] OpenFailure Open();
    void KeepDamagedAsideAndStartAfresh(const std::string& problem);
    [[nodiscard]] bool Load();
    // Reads every row the statement yields until the end or the first error; false on an error.
    // A stored number beyond what its type holds is brought into range (or left out), noted.
    [[nodiscard]] static bool LoadRows(sqlite3* db, Values& into,
                                       std::vector<std::string>* notes = nullptr);
    // The rows of the store at `path`, opened read-only without touching it or its journal.
    [[nodiscard]] static bool ReadOnly(const std::string& path, Values& into);
    void Close();
    // One error line per store.
    void Report(std::string_view what);
    // One change waiting for a commit; the entries and their texts are reused.
    enum class ChangeKind { Int, Float, Text, Delete };
    static constexpr std::size_t kChangeTextReserved = 32;
    struct Change {
        std::string key;
        ChangeKind kind = ChangeKind::Int;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string text;
    };
    struct Batch {
        std::vector<Change> changes;
        std::size_t count = 0;
        bool deleteAll = false;
    };
    Change& ChangeOf(std::string_view key);
    // Writes one batch in one transaction (the writer thread, or the caller in the browser).
    void Write(const Batch& batch);
    bool Run(sqlite3_stmt* statement);
    void WriterLoop();
    void StopWriter();
    void ReportWriteError();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool reported_ = false;
    Values values_;

    // Changes since the last commit (the first changeCount_ entries), owned by the caller.
    std::vector<Change> changes_;
    std::size_t changeCount_ = 0;
    bool wipeAll_ = false;
    // Handed over to the writer; guarded by mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Batch handed_;
    bool handedWaiting_ = false;  // handed_ holds a batch the writer has not finished
    bool stopping_ = false;
    long long commits_ = 0;
    std::string writeError_;
#ifndef __EMSCRIPTEN__
    std::thread writer_;
#endif
};

}  // namespace engine
