#pragma once

#include <charconv>

namespace engine {

// std::from_chars and std::to_chars for floating point, which not every standard library the
// game builds with has (the browser's lacks them). They behave as the standard ones do: a
// number in the "C" locale's form with no leading space or '+'; the shortest text that reads
// back as the same value.
[[nodiscard]] std::from_chars_result FloatFromChars(const char* first, const char* last,
                                                    float& value);
[[nodiscard]] std::from_chars_result FloatFromChars(const char* first, const char* last,
                                                    double& value);
std::to_chars_result FloatToChars(char* first, char* last, float value);

}  // namespace engine
