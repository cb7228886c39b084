/*
 * Prints a failed assertion to standard error and aborts the process.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertionFailed(std::string_view condition, std::string_view message, const char* file,
                     int line) {
    // The views need not end in a null character, so their lengths are passed along.
    std::fprintf(stderr, "%s:%d: assertion failed: %.*s (%.*s)\n", file, line,
                 static_cast<int>(message.size()), message.data(),
                 static_cast<int>(condition.size()), condition.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
