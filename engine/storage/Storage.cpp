#include "engine/storage/Storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Platform.h"

namespace engine {

namespace {

// Leaves room for the temporary file's longer name within the 255 bytes a name may have.
constexpr std::size_t kMaxNameBytes = 200;
// Between the file's name and the random part of its temporary file's name.
constexpr const char* kTemporaryMark = ".tmp-";

StorageResult Success() {
    return {};
}

StorageResult Failure(StorageStatus status, std::string message) {
    return {status, std::move(message)};
}

// The error number is a parameter because callers often close or unlink before they report, and
// those calls can overwrite errno.
StorageResult FromErrno(const std::string& what, const std::string& path, int error) {
    return Failure(StorageStatus::Failed,
                   "cannot " + what + " " + path + ": " + std::strerror(error));
}

StorageResult Refusal(std::string_view name) {
    return Failure(StorageStatus::Refused,
                   "refused file name \"" + std::string(name) + "\": not a plain file name");
}

// The folder part of a path ("." for a bare name), and the file part.
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // For a file in the root, cutting before the slash would give an empty string, so "/a" gives
    // "/" while "/d/a" gives "/d".
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Flushes a folder's entries (the rename) to the disk. Filesystems that cannot flush a folder
// say EINVAL; there is nothing more to do on them. Every change of the data folder ends here or
// in platform::DataChanged, which lets the browser keep the folder.
StorageResult SyncFolder(const std::string& folder) {
    // Told before the flush, because the folder has already changed by now even if the open or
    // fsync below fails.
    platform::DataChanged();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FromErrno("open folder", folder, errno);
    int rc = ::fsync(fd);
    // Saved before close, which can set errno itself.
    int error = errno;
    ::close(fd);
    if (rc != 0 && error != EINVAL)
        return FromErrno("flush folder", folder, error);
    return Success();
}

// Loops because write may accept fewer bytes than it was given: if 4 of 10 are taken, `data` moves
// on by 4 and `left` drops to 6. EINTR means nothing was written yet, so the same range is tried
// again. `error` is set only when the result is false.
bool WriteAll(int fd, std::string_view bytes, int& error) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool Storage::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name == ".")
        return false;
    // The explicit length 3 keeps the NUL in the set; a view made from the literal alone would end
    // before it.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return false;
    // Refuses two dots anywhere in the name, so "a..b" is turned down as well as "..".
    return name.find("..") == std::string_view::npos;
}

std::string Storage::PathOf(std::string_view name) {
    if (!IsValidName(name))
        return {};
    // The folder may come with or without a trailing slash. If it is empty, the bare name is
    // returned, which the system resolves against the working directory.
    std::string folder = Application::persistentDataPath();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + std::string(name);
}

bool Storage::Exists(std::string_view name) {
    std::string path = PathOf(name);
    struct stat info {};
    // The empty path of an invalid name stops the test before stat. A folder of that name does not
    // count, but a link to a regular file does, since stat follows links.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

long long Storage::SizeOf(std::string_view name) {
    std::string path = PathOf(name);
    struct stat info {};
    // -1 keeps "no such file" apart from an empty file, whose size is 0.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}

StorageResult Storage::Read(std::string_view name, std::string& contents, long long maxBytes) {
    contents.clear();
    if (!IsValidName(name))
        return Refusal(name);
    return ReadPath(PathOf(name), contents, maxBytes);
}

StorageResult Storage::Write(std::string_view name, std::string_view contents,
                             std::string_view previous) {
    if (!IsValidName(name))
        return Refusal(name);
    if (!previous.empty() && !IsValidName(previous))
        return Refusal(previous);
    return WritePathAtomically(PathOf(name), contents,
                               previous.empty() ? std::string() : PathOf(previous));
}

StorageResult Storage::Append(std::string_view name, std::string_view text) {
    if (!IsValidName(name))
        return Refusal(name);
    std::string path = PathOf(name);
    // O_APPEND puts the bytes at the current end of the file on every write. The mode 0600 (owner
    // may read and write) matters only when this call creates the file.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return FromErrno("open", path, errno);
    int error = 0;
    // Works on the file itself, with no temporary and no fsync, so a failure midway leaves the
    // part that was already appended.
    if (!WriteAll(fd, text, error)) {
        ::close(fd);
        return FromErrno("append to", path, error);
    }
    if (::close(fd) != 0)
        return FromErrno("close", path, errno);
    platform::DataChanged();
    return Success();
}

StorageResult Storage::Delete(std::string_view name) {
    if (!IsValidName(name))
        return Refusal(name);
    std::string path = PathOf(name);
    if (::unlink(path.c_str()) != 0) {
        // A file that was not there gets its own status, so callers can tell it from a real
        // failure to delete.
        if (errno == ENOENT)
            return Failure(StorageStatus::Missing, "no file " + path);
        return FromErrno("delete", path, errno);
    }
    platform::DataChanged();
    return Success();
}

StorageResult Storage::Move(std::string_view from, std::string_view to) {
    if (!IsValidName(from))
        return Refusal(from);
    if (!IsValidName(to))
        return Refusal(to);
    return MovePath(PathOf(from), PathOf(to));
}

StorageResult Storage::ReadPath(const std::string& path, std::string& contents,
                                long long maxBytes) {
    contents.clear();
    // Opened without waiting, so that a pipe with no writer is refused at once rather than
    // waited on; a regular file reads the same either way.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return Failure(StorageStatus::Missing, "no file " + path);
        if (errno == EISDIR)
            return Failure(StorageStatus::NotAFile, "cannot read " + path + ": it is a folder");
        return FromErrno("open", path, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        return FromErrno("inspect", path, error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        const char* what = S_ISDIR(info.st_mode)                            ? "a folder"
                           : S_ISFIFO(info.st_mode)                         ? "a pipe"
                           : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                                                                            : "no regular file";
        return Failure(StorageStatus::NotAFile,
                       "cannot read " + path + ": it is " + what + ", not a file");
    }
    auto tooLarge = [&] {
        ::close(fd);
        return Failure(StorageStatus::TooLarge, "cannot read " + path + ": it is larger than " +
                                                    std::to_string(maxBytes) + " bytes");
    };
    if (maxBytes >= 0 && info.st_size > maxBytes)
        return tooLarge();
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            return FromErrno("read", path, error);
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same bound.
        if (maxBytes >= 0 && static_cast<long long>(text.size()) > maxBytes)
            return tooLarge();
    }
    ::close(fd);
    contents = std::move(text);
    return Success();
}

namespace {

// The temporary file a write of `path` goes to first: written whole, flushed, closed.
StorageResult WriteTemporary(const std::string& path, std::string_view contents,
                             std::string& tempPath) {
    // Must be in the destination's folder, since rename cannot cross filesystems. "/d/a.json"
    // gives "/d/.a.json.tmp-XXXXXX", where mkostemp fills in the X's. The longest valid name, 200
    // bytes, becomes 1 + 200 + 5 + 6 = 212 bytes.
    std::string pattern = FolderOf(path) + "/." + BaseOf(path) + kTemporaryMark + "XXXXXX";
    // mkostemp writes the chosen name into its argument, so it needs a writable, NUL-terminated
    // buffer.
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return FromErrno("create a temporary file for", path, errno);
    tempPath = temp.data();

    // Removes the unfinished file on every failure after its creation, so callers need not clean
    // up when WriteTemporary fails. The error number is taken before unlink can change errno.
    auto abandon = [&](const std::string& what, int error) {
        ::unlink(tempPath.c_str());
        return FromErrno(what, path, error);
    };
    int error = 0;
    if (!WriteAll(fd, contents, error)) {
        ::close(fd);
        return abandon("write", error);
    }
    // Must come before the caller's rename: otherwise a crash could leave the final name pointing
    // at a file whose bytes never reached the disk.
    if (::fsync(fd) != 0) {
        error = errno;
        ::close(fd);
        return abandon("flush", error);
    }
    if (::close(fd) != 0)
        return abandon("close", errno);
    return Success();
}

// Renames without ever replacing `to`; 0 or the error number (EEXIST when `to` exists).
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    int error = errno;
    // EINVAL and ENOSYS mean the no-replace rename is not supported here and lead to the fallback
    // below; other errors, EEXIST among them, are the real answer.
    if (error != EINVAL && error != ENOSYS)
        return error;
    // A filesystem without the no-replace rename: a hard link refuses an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    // Until this succeeds the file has both names, so a crash between the two steps leaves an
    // extra name and loses nothing.
    if (::unlink(from.c_str()) != 0)
        return errno;
    return 0;
#else
    // No such rename and no hard links (the browser's file system), but no other program
    // writing in the folder either: looking first is enough.
    if (struct stat info{}; ::lstat(to.c_str(), &info) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#endif
}

// Makes `previous` the file `path` is now: a second name for the same file, put in place by a
// rename, so that `previous` is always some whole text. Where the file system has no hard links,
// the file itself is renamed (for a moment only `previous` exists). 0, or -1 with errno set.
int KeepPrevious(const std::string& path, const std::string& previous) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? 0 : -1;  // nothing to keep yet
    if (!S_ISREG(info.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    const std::string link = FolderOf(previous) + "/." + BaseOf(previous) + kTemporaryMark + "link";
    ::unlink(link.c_str());
    if (::link(path.c_str(), link.c_str()) == 0) {
        if (::rename(link.c_str(), previous.c_str()) == 0)
            return 0;
        int error = errno;
        ::unlink(link.c_str());
        errno = error;
        return -1;
    }
    return ::rename(path.c_str(), previous.c_str());
}

// "<folder>/<stem>.<tag>[-n]<ext>" for the path "<folder>/<stem><ext>".
std::string AsideName(const std::string& path, std::string_view tag, int attempt) {
    const std::string base = BaseOf(path);
    const auto dot = base.find_last_of('.');
    // A dot at the very start does not begin an extension. With the tag "damaged", "GameData.json"
    // gives "GameData.damaged.json", then "GameData.damaged-2.json" on attempt 2, while ".cfg"
    // gives ".cfg.damaged".
    const std::string stem = dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
    const std::string ext = stem.size() == base.size() ? std::string() : base.substr(dot);
    std::string folder = FolderOf(path);
    // FolderOf answers "." for a bare name; leaving out the prefix keeps the new name bare as
    // well.
    std::string prefix = path.find('/') == std::string::npos ? std::string() : folder + "/";
    return prefix + stem + "." + std::string(tag) +
           (attempt == 1 ? std::string() : "-" + std::to_string(attempt)) + ext;
}

bool Taken(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone still counts as taken.
    return ::lstat(path.c_str(), &info) == 0;
}

// Tries the aside names in turn with `keep` (0 or an error number; EEXIST tries the next).
template <class Keep>
StorageResult KeepAside(const std::string& path, std::string_view tag, std::string* keptAs,
                        Keep keep) {
    for (int attempt = 1; attempt <= Storage::kAsideNames; ++attempt) {
        const std::string candidate = AsideName(path, tag, attempt);
        // Only a shortcut that spares `keep` needless work. The name can still be taken after this
        // look, and then `keep` answers EEXIST and the next one is tried.
        if (Taken(candidate))
            continue;
        int error = keep(candidate);
        if (error == EEXIST)
            continue;
        // Other errors end the search, since another name would not cure something like a full
        // disk.
        if (error != 0)
            return FromErrno("keep aside", path + " as " + candidate, error);
        if (keptAs != nullptr)
            *keptAs = candidate;
        return SyncFolder(FolderOf(candidate));
    }
    return Failure(StorageStatus::Failed,
                   "cannot keep aside " + path + ": every spare name for it is taken");
}

}  // namespace

StorageResult Storage::WritePathAtomically(const std::string& path, std::string_view contents,
                                           const std::string& previousPath) {
    std::string tempPath;
    if (StorageResult written = WriteTemporary(path, contents, tempPath); !written)
        return written;
    if (!previousPath.empty() && KeepPrevious(path, previousPath) != 0) {
        // The new text is not put in place while the old one could not be kept.
        int error = errno;
        ::unlink(tempPath.c_str());
        return FromErrno("keep the previous text of", path + " as " + previousPath, error);
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(tempPath.c_str());
        return FromErrno("replace", path, error);
    }
    return SyncFolder(FolderOf(path));
}

StorageResult Storage::WriteNewPath(const std::string& path, std::string_view contents) {
    std::string tempPath;
    if (StorageResult written = WriteTemporary(path, contents, tempPath); !written)
        return written;
    // Unlike WritePathAtomically, an existing file wins: the finished temporary is thrown away and
    // the file at `path` stays as it was.
    if (int error = RenameNoReplace(tempPath, path); error != 0) {
        ::unlink(tempPath.c_str());
        return FromErrno("create", path, error);
    }
    return SyncFolder(FolderOf(path));
}

StorageResult Storage::MovePath(const std::string& from, const std::string& to) {
    if (int error = RenameNoReplace(from, to); error != 0) {
        if (error == ENOENT)
            return Failure(StorageStatus::Missing, "no file " + from);
        return FromErrno("move", from + " to " + to, error);
    }
    return SyncFolder(FolderOf(to));
}

StorageResult Storage::MoveAsidePath(const std::string& path, std::string_view tag,
                                     std::string* keptAs) {
    // Looked up first so that an absent file is reported as Missing; inside KeepAside the same
    // case would come back as Failed.
    if (!Taken(path))
        return Failure(StorageStatus::Missing, "no file " + path);
    return KeepAside(path, tag, keptAs,
                     [&](const std::string& to) { return RenameNoReplace(path, to); });
}

StorageResult Storage::MoveAside(std::string_view name, std::string_view tag, std::string* keptAs) {
    if (!IsValidName(name))
        return Refusal(name);
    std::string keptPath;
    StorageResult result = MoveAsidePath(PathOf(name), tag, &keptPath);
    // KeepAside works with full paths, but callers that use names get a name back:
    // "/d/GameData.damaged.json" is returned as "GameData.damaged.json". `keptAs` is left alone on
    // failure.
    if (result && keptAs != nullptr)
        *keptAs = BaseOf(keptPath);
    return result;
}

StorageResult Storage::CopyAside(std::string_view name, std::string_view tag,
                                 std::string_view contents, std::string* keptAs) {
    if (!IsValidName(name))
        return Refusal(name);
    std::string keptPath;
    StorageResult result = KeepAside(PathOf(name), tag, &keptPath, [&](const std::string& to) {
        StorageResult written = WriteNewPath(to, contents);
        // WriteNewPath gives no error number, so the cause is judged by looking at `to`: if it
        // exists, EEXIST moves on to the next spare name, otherwise EIO stops the search.
        return written ? 0 : (Taken(to) ? EEXIST : EIO);
    });
    if (result && keptAs != nullptr)
        *keptAs = BaseOf(keptPath);
    return result;
}

void Storage::RemoveLeftoverTemporaries(std::string_view name) {
    if (!IsValidName(name))
        return;
    const std::string path = PathOf(name);
    const std::string folder = FolderOf(path);
    // Must match the pattern built in WriteTemporary; for "a.json" it is ".a.json.tmp-". A write
    // of the same name still under way has a matching temporary too, so call this only when none
    // is running.
    const std::string prefix = "." + BaseOf(path) + kTemporaryMark;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        // substr shortens itself to entries shorter than the prefix, which then simply do not
        // match.
        if (std::string_view(entry->d_name).substr(0, prefix.size()) == prefix)
            ::unlink((folder + "/" + entry->d_name).c_str());
    }
    ::closedir(dir);
}

}  // namespace engine
