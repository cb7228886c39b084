#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace testing_support {

// While alive, files this process writes cannot grow beyond `bytes`: a disk-full stand-in that
// binds every user, root included. Writes past the limit fail instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &previous_);
        struct rlimit small = saved_;
        small.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }
    void Lift() {
        if (!active_)
            return;
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::sigaction(SIGXFSZ, &previous_, nullptr);
        active_ = false;
    }

private:
    struct rlimit saved_ {};
    struct sigaction previous_ {};
    bool active_ = false;
};

}  // namespace testing_support
