#pragma once

#include <string_view>

namespace engine {

// A promise the program makes to itself is broken: content that builds a scene without a part
// the scene needs, a manager that cannot find what it was made with. Writes "file:line:
// assertion failed: message (condition)" to standard error and stops the program, in every build
// kind (release included), so that a test run fails on it at once instead of playing on quietly.
// Never for what a player, a saved file or the network can cause: those are handled.
[[noreturn]] void AssertionFailed(std::string_view condition, std::string_view message,
                                  const char* file, int line);

}  // namespace engine

// Checks `condition`; when it does not hold, stops with `message` (a text saying what is missing
// and who needed it). Active in every build: NDEBUG does not turn it off.
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0)   \
                 : ::engine::AssertionFailed(#condition, (message), __FILE__, __LINE__))
