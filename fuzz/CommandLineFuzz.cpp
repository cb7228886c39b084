// Any arguments on the command line (the input cut at NUL bytes into words): the parser either
// refuses them with a message or gives options whose values are sound.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::string error;
    auto options = app::ParseCommandLine(args, &error);
    if (!options) {
        Require(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    if (options->seconds)
        Require(std::isfinite(*options->seconds) && *options->seconds >= 0.0f &&
                *options->seconds <= app::kLongestRunSeconds);
    return 0;
}
