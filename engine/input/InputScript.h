#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/SimulatedInput.h"

namespace engine {

// Input scripts: timed input in simulated time, one step a line, words separated by spaces; `#`
// starts a comment. Screen points are pixels of the screen with the origin at the TOP-LEFT.
//
//   wait SECONDS          nothing for that long (unscaled time)
//   tap X Y               press and release at a point
//   press X Y             press and hold
//   move X Y [SECONDS]    glide the pointer there (at once without SECONDS)
//   release               lift the pointer where it is
//   key NAME              press and release a key ("escape", "space", "a", "f1", ...)
//
// The game adds its own steps with InputScript::RegisterStep. The whole script is read before
// anything is played; a bad line is reported as "FILE:LINE: problem". Bad lines include a point
// outside the current screen, `move` or `release` with no pointer held, an unknown key, a wait
// longer than a day and a line that is not text.

// Reads and parses the file and queues it to play in the current world from the next frame.
// On a bad file or line returns false and sets *error (nothing is queued).
[[nodiscard]] bool LoadInputScript(const std::string& path, std::string* error);
// The largest script file read.
inline constexpr long long kMaxInputScriptBytes = 16ll * 1024 * 1024;
// Reads the whole file; a folder, a pipe, a device, a missing, unreadable or too large file sets
// *error to "PATH: why" at once.
[[nodiscard]] bool ReadInputScript(const std::string& path, std::string* text, std::string* error);
// True once every loaded script has played to its end (and when none was loaded).
bool InputScriptFinished();

struct InputScript {
    // Builds the step for a line from the words after the step's name, or says what is wrong
    // (for example "expects X Y") and returns false.
    using StepParser = std::function<bool(const std::vector<std::string>& args, SimulatedStep* step,
                                          std::string* problem)>;

    // False when the name is already taken (the built-in steps included).
    static bool RegisterStep(const std::string& name, StepParser parser);
    static bool HasStep(const std::string& name);

    [[nodiscard]] static bool Parse(std::string_view text, const std::string& fileName,
                                    std::vector<SimulatedStep>* steps, std::string* error);
    // Parses and queues the script in the current world.
    static bool Play(std::string_view text, const std::string& fileName, std::string* error);

    // The longest `wait` a script may ask for (one day), the longest a run lasts.
    static constexpr float kLongestWaitSeconds = 86400.0f;

    // A finite decimal number, the whole word.
    [[nodiscard]] static bool ParseNumber(const std::string& word, float* value);
    // Script pixels (top-left origin) to feed pixels (bottom-left origin) on the current screen.
    static Vector2 FromTopLeft(Vector2 topLeft);
};

}  // namespace engine
