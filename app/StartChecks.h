#pragma once

#include <string>

#include "app/CommandLine.h"

namespace app {

// Problems with the paths the options name that would otherwise only show once the game ran: a
// --screenshot or --dump-state into a folder that does not exist or cannot be written, a
// --data-dir that cannot be created or written in. One line naming the option, or empty when all is
// well.
std::string CheckPaths(const Options& options);

// Creates `folder` when it is missing; why the game cannot keep its files there, or empty.
std::string DataFolderProblem(const std::string& folder);

// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when this goes away. Empty path when none could be made.
class TemporaryFolder {
public:
    TemporaryFolder() = default;
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Makes the folder (once); its path, or empty when it could not be made.
    const std::string& Create();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace app
