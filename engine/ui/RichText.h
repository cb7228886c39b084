#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// Look of a stretch of text.
struct TextStyle {
    float size = 36.0f;
    Color color = Color::white();
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style.
struct TextRun {
    std::string text;  // UTF-8
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs. Tags: <size=N> (absolute), <size=N%> (of the enclosing size),
// <size=+N>/<size=-N> (relative), </size>; <color=#rgb|#rgba|#rrggbb|#rrggbbaa|name> (quotes
// allowed), </color>; <b>, </b>; <i>, </i>. Closing tags end the latest open one of their kind;
// one with nothing open is dropped. Anything else in angle brackets stays as text. With
// `richText` false the whole text is one run. Neighbouring runs of the same style are merged and
// empty runs dropped.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base,
                                                 bool richText = true);

// Reads "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name (black, blue, green, orange,
// purple, red, white, yellow, cyan, magenta, grey/gray, aqua, brown, lime, navy, ...).
[[nodiscard]] bool ParseColorText(std::string_view text, Color* out);

}  // namespace engine
