// Any text as an input script: the parser either refuses it with "FILE:LINE: problem" on one
// line, or gives steps; it never crashes, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"

namespace {
void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Points are checked against the screen of the world the script plays in.
    static engine::World world;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::SimulatedStep> steps;
    std::string error;
    if (!engine::InputScript::Parse(text, "script.txt", &steps, &error)) {
        Require(error.rfind("script.txt:", 0) == 0);
        Require(error.find('\n') == std::string::npos);
    }
    return 0;
}
