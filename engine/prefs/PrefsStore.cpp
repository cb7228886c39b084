#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Platform.h"
#include "engine/prefs/PrefsValueTypes.h"
#include "engine/storage/Storage.h"

namespace engine {

namespace {

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The single text result of a statement such as a pragma ("" when there is none).
std::string Single(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(statement, 0))
            out = reinterpret_cast<const char*>(text);
    }
    // Finalizing a null statement does nothing, so a failed prepare can share this path.
    sqlite3_finalize(statement);
    return out;
}

}  // namespace

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
    OpenFailure failure = Open();
    if (failure.what.empty())
        return;
    Close();
    // A store another run is busy with, a full disk, no permission, an input/output error: the
    // file is not damaged and is left as it is. The run goes on with what could be read of it.
    if (!failure.damaged) {
        // Whole or in part, what can be read is run on (the line below gives how much).
        if (values_.empty())
            static_cast<void>(ReadOnly(path_, values_));
        Report(failure.what + "; running on the " + std::to_string(values_.size()) +
               " values that could be read, without saving preferences; the file is left as it is");
        return;
    }
    values_.clear();
    // No file could be made (the folder is missing or cannot be written): nothing to keep.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
        Report(failure.what + "; running on defaults");
        return;
    }
    KeepDamagedAsideAndStartAfresh(failure.what);
}

PrefsStore::~PrefsStore() {
    // What changed last is written, and the file closed, before the store goes.
    StopWriter();
    Close();
}

void PrefsStore::KeepDamagedAsideAndStartAfresh(const std::string& problem) {
    std::string keptAs;
    StorageResult moved = Storage::MoveAsidePath(path_, "damaged", &keptAs);
    if (!moved) {
        Report(problem + "; it cannot be kept aside (" + moved.message +
               "), so it is left as it is and this run's preferences are not saved");
        return;
    }
    // The journal belongs to the damaged file; the shared-memory index is rebuilt from it. A
    // journal that cannot follow it (none is the usual case) must not stay beside the fresh
    // store, which would take its pages for its own.
    StorageResult journal = Storage::MovePath(path_ + "-wal", keptAs + "-wal");
    if (!journal && journal.status != StorageStatus::Missing)
        ::unlink((path_ + "-wal").c_str());
    ::unlink((path_ + "-shm").c_str());
    OpenFailure fresh = Open();
    if (!fresh.what.empty()) {
        Close();
        values_.clear();
        Report(problem + "; it is kept as " + keptAs + ", but a fresh store cannot be made (" +
               fresh.what + "), so this run's preferences are not saved");
        return;
    }
    // What the damaged file still yields is offered back to the fresh store.
    Values yielded;
    // Whole or in part, what it yields is offered back (the line below gives how much).
    static_cast<void>(ReadOnly(keptAs, yielded));
    for (auto& [key, value] : yielded) {
        if (auto* i = std::get_if<int>(&value))
            SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value))
            SetFloat(key, *f);
        else
            SetString(key, std::get<std::string>(value));
    }
    Report(problem + "; it is kept as " + keptAs + " and a fresh store starts" +
           (yielded.empty()
                ? std::string()
                : " with the " + std::to_string(yielded.size()) + " values it still held"));
}

bool PrefsStore::ReadOnly(const std::string& path, Values& into) {
    // Read only; where even that needs what cannot be had (the journal's index beside it), as a
    // file nobody changes, which reads the database without its journal.
    std::string escaped;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            const char* hex = "0123456789ABCDEF";
            escaped += '%';
            escaped += hex[static_cast<unsigned char>(c) >> 4];
            escaped += hex[static_cast<unsigned char>(c) & 15];
        } else {
            escaped += c;
        }
    }
    for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + escaped + mode;
        Values rows;
        bool whole = false;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK)
            whole = LoadRows(db, rows);
        sqlite3_close_v2(db);
        if (whole || !rows.empty()) {
            into = std::move(rows);
            return whole;
        }
    }
    return false;
}

PrefsStore::OpenFailure PrefsStore::Open() {
    // Nothing is written to the file until it has proven to be an intact store of ours (or an
    // empty database): a damaged or foreign file is kept exactly as it was found.
    // Damaged is SQLite's own verdict on the file's content; a failure to reach the file (busy,
    // permission, full disk, input/output) says nothing about it. A folder in the file's place
    // is no store either.
    auto failure = [this](std::string what) {
        const int code = db_ != nullptr ? (sqlite3_extended_errcode(db_) & 0xff) : SQLITE_CANTOPEN;
        std::error_code ec;
        const bool folder = std::filesystem::is_directory(path_, ec);
        const bool unreachable =
            code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_CANTOPEN ||
            code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_READONLY ||
            code == SQLITE_PERM || code == SQLITE_NOMEM || code == SQLITE_PROTOCOL ||
            code == SQLITE_INTERRUPT || code == SQLITE_AUTH || code == SQLITE_NOLFS;
        return OpenFailure{std::move(what), folder || !unreachable};
    };
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK)
        return failure(db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open");
    sqlite3_busy_timeout(db_, 2000);
    if (std::string check = Single(db_, "PRAGMA quick_check"); check != "ok") {
        // A verdict of the check itself is damage; no verdict is what stopped the check.
        if (!check.empty())
            return {check, true};
        return failure(sqlite3_errmsg(db_));
    }
    if (Single(db_,
               "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'prefs'") !=
        "0")
        return {"the file holds other data than preferences", true};
    const char* upsert =
        "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if (!Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
              "type INTEGER NOT NULL, value)") ||
        sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &delete_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                           nullptr) != SQLITE_OK ||
        !Load())
        return failure(sqlite3_errmsg(db_));
    // WAL with normal syncing: a write is safe from a crash of the program as soon as it
    // returns; a power cut may lose the latest writes but never damages the file. The browser
    // has no shared memory between pages for the WAL index; with the file held by this page
    // alone SQLite keeps the index in its own memory.
    if (platform::kBrowser && Single(db_, "PRAGMA locking_mode=EXCLUSIVE") != "exclusive")
        return failure(sqlite3_errmsg(db_));
    if (Single(db_, "PRAGMA journal_mode=WAL") != "wal" || !Exec(db_, "PRAGMA synchronous=NORMAL"))
        return failure(sqlite3_errmsg(db_));
    return {};
}

bool PrefsStore::Load() {
    std::vector<std::string> notes;
    if (!LoadRows(db_, values_, &notes))
        return false;
    // One warning per value held to its range or left out.
    constexpr std::size_t kMostNotes = 10;
    for (std::size_t i = 0; i < notes.size() && i < kMostNotes; ++i)
        Debug::LogWarning("preferences in " + path_ + ": " + notes[i]);
    if (notes.size() > kMostNotes)
        Debug::LogWarning("preferences in " + path_ + ": " +
                          std::to_string(notes.size() - kMostNotes) + " more such values");
    return true;
}

bool PrefsStore::LoadRows(sqlite3* db, Values& into, std::vector<std::string>* notes) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr) !=
        SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        if (key == nullptr)
            continue;
        std::string name(reinterpret_cast<const char*>(key),
                         static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int storage = sqlite3_column_type(select, 2);
        auto note = [&](const std::string& what) {
            if (notes != nullptr)
                notes->push_back("the value of " + name + " " + what);
        };
        switch (sqlite3_column_int(select, 1)) {
            case kInt: {
                // Held to the int range: a value written by something else than this game (a
                // larger number, a real one, a text) never wraps round.
                if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT) {
                    note("is no number; the default is used");
                    break;
                }
                const double real = sqlite3_column_double(select, 2);
                const sqlite3_int64 whole = sqlite3_column_int64(select, 2);
                if (storage == SQLITE_FLOAT && std::isnan(real)) {
                    note("is no number; the default is used");
                    break;
                }
                int value = 0;
                if (storage == SQLITE_FLOAT ? real >= 2147483647.0 : whole > INT_MAX)
                    value = INT_MAX;
                else if (storage == SQLITE_FLOAT ? real <= -2147483648.0 : whole < INT_MIN)
                    value = INT_MIN;
                else
                    value =
                        storage == SQLITE_FLOAT ? static_cast<int>(real) : static_cast<int>(whole);
                if (storage == SQLITE_FLOAT ? real != static_cast<double>(value) : whole != value)
                    note("is outside the whole numbers this game keeps; read as " +
                         std::to_string(value));
                into[name] = value;
                break;
            }
            case kFloat: {
                const double real = sqlite3_column_double(select, 2);
                if ((storage != SQLITE_INTEGER && storage != SQLITE_FLOAT) || std::isnan(real) ||
                    std::fabs(real) > static_cast<double>(FLT_MAX)) {
                    note("is no number this game keeps; the default is used");
                    break;
                }
                into[name] = static_cast<float>(real);
                break;
            }
            case kText: {
                const unsigned char* text = sqlite3_column_text(select, 2);
                into[name] = std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                                         static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
                break;
            }
            default:
                break;  // a type this program does not know: leave it alone
        }
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

// May be called repeatedly, since null statements and a null connection are passed over. The map
// is left alone; callers clear it where its values must go.
void PrefsStore::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Logs only the first problem in a store's life, so a disk that fails on every write does not
// flood the log.
void PrefsStore::Report(std::string_view what) {
    if (reported_)
        return;
    reported_ = true;
    Debug::LogError("preferences in " + path_ + ": " + std::string(what));
}

// The stored type must match exactly: after SetFloat of 3.0, GetInt on that key returns the
// default, not 3.
int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

// A missing key or a value of another type is false, even when the text asked for is empty.
bool PrefsStore::HoldsString(std::string_view key, std::string_view value) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return false;
    const std::string* held = std::get_if<std::string>(&it->second);
    return held != nullptr && *held == value;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* value = std::get_if<std::string>(&it->second))
            return *value;
    }
    return std::string(defaultValue);
}

// True for a value of whatever type, so a typed getter may still return its default.
bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

}  // namespace engine
