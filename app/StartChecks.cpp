/*
 * Tries out the paths named on the command line before the game runs, and makes throwaway folders.
 * Problems come back as text, with an empty string for none; CheckPaths stops at the first one and
 * puts the option's name in front. The output file and data folder checks both end in a real
 * attempt to write in the folder. Checking has a lasting effect: a missing data folder is created
 * and stays.
 */
#include "app/StartChecks.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace app {

namespace fs = std::filesystem;

namespace {

// Whether a new file can be made in the existing folder `folder`: tries one and removes it.
std::string WriteProblem(const fs::path& folder) {
    fs::path probe = folder / (".tessel-isles-write-check-" + std::to_string(::getpid()));
    // Cleared so that an error left by an earlier call is not given as the reason.
    errno = 0;
    bool written = static_cast<bool>(std::ofstream(probe, std::ios::binary));
    // Read before the removal below, which can change errno.
    int why = errno;
    std::error_code ec;
    fs::remove(probe, ec);
    if (written)
        return {};
    return std::string("cannot write in ") + folder.string() + " (" +
           (why != 0 ? std::strerror(why) : "not allowed") + ")";
}

// Why a file the run is to write at its end could not be written, or empty.
std::string OutputFileProblem(const std::string& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec))
        return "is a folder, not a file";
    fs::path folder = fs::path(file).parent_path();
    // A bare name such as "shot.png" has no parent path and lands in the current folder.
    if (folder.empty())
        folder = ".";
    if (!fs::exists(folder, ec))
        return "no folder " + folder.string() + " to save it in";
    if (!fs::is_directory(folder, ec))
        return folder.string() + " is not a folder";
    return WriteProblem(folder);
}

}  // namespace

std::string DataFolderProblem(const std::string& folder) {
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        return "is a file, not a folder";
    fs::create_directories(folder, ec);
    // A folder that already exists is no error here, so only a real failure returns.
    if (ec)
        return "cannot create the folder (" + ec.message() + ")";
    return WriteProblem(folder);
}

std::string CheckPaths(const Options& options) {
    if (!options.screenshot.empty()) {
        std::string problem = OutputFileProblem(options.screenshot);
        if (!problem.empty())
            return "--screenshot " + options.screenshot + ": " + problem;
    }
    if (!options.dumpState.empty()) {
        std::string problem = OutputFileProblem(options.dumpState);
        if (!problem.empty())
            return "--dump-state " + options.dumpState + ": " + problem;
    }
    if (!options.dataDir.empty()) {
        std::string problem = DataFolderProblem(options.dataDir);
        if (!problem.empty())
            return "--data-dir " + options.dataDir + ": " + problem;
    }
    return {};
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty())
        return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

const std::string& TemporaryFolder::Create() {
    if (!path_.empty())
        return path_;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string pattern = (base / "tessel-isles-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable copy that ends in a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) != nullptr)
        path_ = name.data();
    return path_;
}

}  // namespace app
