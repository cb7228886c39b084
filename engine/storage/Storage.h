#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class StorageStatus {
    Ok,
    // The file does not exist (reading, deleting); not an error for most callers.
    Missing,
    // The name is not a plain file name of the data folder; nothing was touched.
    Refused,
    // The disk said no: permission, no space, a folder in the way, ...
    Failed,
    // Reading: the path is no regular file (a folder, a pipe, a device), refused without
    // waiting on it.
    NotAFile,
    // Reading: the file is larger than the reader takes.
    TooLarge,
};

// The outcome of a file operation; `message` names the file and what went wrong.
struct [[nodiscard]] StorageResult {
    StorageStatus status = StorageStatus::Ok;
    std::string message;

    bool ok() const { return status == StorageStatus::Ok; }
    explicit operator bool() const { return ok(); }
};

// Whole files in the application's data folder (Application::persistentDataPath()), addressed
// by plain file names such as "GameData.json". Names that could reach outside the folder are
// refused. Every write replaces the file atomically: the new text goes to a temporary file in
// the same folder, is flushed to the disk, and is renamed over the old file, after which the
// folder itself is flushed; a crash at any instant leaves either the old or the new file.
struct Storage {
    // A plain file name: not empty, at most 200 bytes, no '/', '\\' or NUL, no "..", not ".".
    [[nodiscard]] static bool IsValidName(std::string_view name);
    // The full path of `name` in the data folder; empty for a name that is not valid.
    [[nodiscard]] static std::string PathOf(std::string_view name);

    // Whether a regular file of that name exists in the data folder.
    [[nodiscard]] static bool Exists(std::string_view name);
    // The size in bytes of that regular file; -1 when there is none.
    [[nodiscard]] static long long SizeOf(std::string_view name);
    // The whole file into `contents` (left empty unless Ok). Only a regular file is read, and
    // only up to `maxBytes` (none when negative): NotAFile and TooLarge otherwise.
    static StorageResult Read(std::string_view name, std::string& contents,
                              long long maxBytes = -1);
    // Replaces (or creates) the whole file atomically. With `previous` (a name in the same
    // folder), the text the file held so far is kept under that name, by the same atomic path,
    // before the new text takes its place: at any instant the folder holds the newest whole text
    // under `name` and the one before under `previous` (or, where the file system cannot link,
    // at least one of them).
    static StorageResult Write(std::string_view name, std::string_view contents,
                               std::string_view previous = {});
    // Adds `text` at the end of the file (creating it) in one write; for logs, where a torn
    // last line is acceptable and rewriting the whole file is not.
    static StorageResult Append(std::string_view name, std::string_view text);
    // Removes the file; Missing when there was none.
    static StorageResult Delete(std::string_view name);
    // Renames `from` to `to` within the data folder, never replacing an existing `to`.
    static StorageResult Move(std::string_view from, std::string_view to);

    // Keeps a file that must not be lost aside under the first free name of the form
    // "<stem>.<tag>.<ext>", "<stem>.<tag>-2.<ext>", ... (for "GameData.json" and "damaged":
    // "GameData.damaged.json"), never replacing a file. MoveAside renames it; CopyAside writes a
    // copy of `contents` (the file's bytes as the caller read them) and leaves the file. On
    // success `keptAs` holds the name used; Failed when every spare name is taken.
    static StorageResult MoveAside(std::string_view name, std::string_view tag,
                                   std::string* keptAs);
    static StorageResult CopyAside(std::string_view name, std::string_view tag,
                                   std::string_view contents, std::string* keptAs);
    // Removes the temporary files that writes of `name` cut short by a crash left behind.
    static void RemoveLeftoverTemporaries(std::string_view name);

    // The same operations on full paths, for callers that own their folder.
    static StorageResult ReadPath(const std::string& path, std::string& contents,
                                  long long maxBytes = -1);
    static StorageResult WritePathAtomically(const std::string& path, std::string_view contents,
                                             const std::string& previousPath = {});
    // Creates the file atomically with `contents`; Failed when the path already exists.
    static StorageResult WriteNewPath(const std::string& path, std::string_view contents);
    static StorageResult MovePath(const std::string& from, const std::string& to);
    // MoveAside on a full path; `keptAs` receives the full path used.
    static StorageResult MoveAsidePath(const std::string& path, std::string_view tag,
                                       std::string* keptAs);

    // How many names MoveAside and CopyAside try before they give up.
    static constexpr int kAsideNames = 1000;
};

}  // namespace engine
