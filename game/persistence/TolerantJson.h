#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tessel {

// A JSON reader for text that may be damaged: a file cut short, a byte changed, stray bytes,
// text saved as UTF-16. It reads what still parses and marks what does not, so that a reader of
// records can keep every record whose text is whole and leave out the ones that were hit:
// - a value that cannot be read (a broken number, an unknown word) becomes a discarded value;
// - an object that lost a key, a member or its end holds the key kDamagedMark;
// - a container nested deeper than `maxDepth` is skipped whole and becomes a discarded value.
// Stray bytes between tokens, NUL and other control bytes are passed over. Where a bracket is
// missing or of the wrong kind, the lines' indentation (as the game's pretty-printed files have
// it) tells which container a closing bracket belongs to.
struct TolerantJson {
    nlohmann::ordered_json value;
    // Where the first damage was found (npos when the text read cleanly) and what it was.
    std::size_t firstDamageAt = std::string_view::npos;
    std::string firstDamage;

    bool damaged() const { return firstDamageAt != std::string_view::npos; }
};

inline constexpr std::string_view kDamagedMark = "\x7f damaged";

[[nodiscard]] TolerantJson ReadJsonTolerantly(std::string_view text, int maxDepth);

// The deepest nesting of brackets in `text` (outside strings), counted up to `limit` + 1: a
// cheap check before handing the text to a reader that nests as deep as the text does.
[[nodiscard]] int JsonNestingDepth(std::string_view text, int limit);

}  // namespace tessel
