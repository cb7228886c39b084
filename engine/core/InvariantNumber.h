#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Reads a real number written the same way whatever the player's language: optional white
// space, an optional sign, digits with an optional "." and fraction (a digit on at least one side
// of the point), an optional exponent, white space. Anything else, or a value beyond float
// range, gives nothing.
[[nodiscard]] std::optional<float> ParseInvariantFloat(std::string_view text);

}  // namespace engine
