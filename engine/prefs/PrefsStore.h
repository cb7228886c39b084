#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A key-value store of ints, floats and texts kept in one SQLite file (one table of key, type
// and value; WAL journal). Every write is committed at once, so a crash loses at most the write
// in progress. Reads come from a copy held in memory.
//
// A file that cannot be opened or is not a readable store of ours is damaged: it is kept aside
// as "prefs.damaged.db" (numbered when taken, with its journal) and a fresh store starts in its
// place, so what is earned from then on persists; one error line says so. A store that another
// run keeps busy, or a damaged one that cannot be moved aside, is left untouched: the store then
// starts empty (callers read their defaults) and keeps this run's writes in memory only.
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
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Whether the key holds exactly this text (asked without copying it).
    bool HoldsString(std::string_view key, std::string_view value) const;
    bool HasKey(std::string_view key) const;

    // A write replaces the key's value whatever type it held.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    // Why the file could not be used (empty when it could), and whether that makes it damaged.
    struct OpenFailure {
        std::string what;
        bool damaged = false;
    };
    OpenFailure Open();
    void KeepDamagedAsideAndStartAfresh(const std::string& problem);
    bool Load();
    void Close();
    // One error line per store.
    void Report(std::string_view what);
    template <class T>
    void Store(std::string_view key, T value);
    bool Run(sqlite3_stmt* statement);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool reported_ = false;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
