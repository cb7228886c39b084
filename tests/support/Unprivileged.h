#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace testing_support {

// Runs `check` where permission bits bind. For an ordinary user that is this process. Root
// ignores them, so as root `check` runs in a child process that has handed `folder` (and what
// it holds) to the unprivileged user "nobody" and become that user; the child's answer comes
// back as its exit code. `check` must not depend on anything but the file system.
inline bool WherePermissionsBind(const std::filesystem::path& folder,
                                 const std::function<bool()>& check) {
    if (::geteuid() != 0)
        return check();
    constexpr uid_t kNobody = 65534;
    pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        bool handedOver = ::chown(folder.c_str(), kNobody, kNobody) == 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
            handedOver = ::lchown(entry.path().c_str(), kNobody, kNobody) == 0 && handedOver;
        if (!handedOver || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testing_support
