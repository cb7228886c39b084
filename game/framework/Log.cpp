/*
 * Builds rich-text lines from the inside out, first the colour tag and then the style tag, and
 * passes the finished line to the engine log when asked, returning it either way.
 */
#include "game/framework/Log.h"

#include <array>

#include "engine/core/Debug.h"

namespace Velmora {

namespace {
// Indexed by the value of Colors, so both lists must keep the same order and length: red is 18 and
// picks the nineteenth name.
constexpr std::array<std::string_view, 23> kColorNames = {
    "original", "aqua",   "black",     "blue",   "brown",   "cyan",   "darkblue", "fuchsia",
    "green",    "grey",   "lightblue", "lime",   "magenta", "maroon", "navy",     "olive",
    "orange",   "purple", "red",       "silver", "teal",    "white",  "yellow"};
}  // namespace

std::string_view Log::ColorName(Colors color) {
    auto index = static_cast<int>(color);
    if (index < 0 || index >= static_cast<int>(kColorNames.size()))
        return {};
    return kColorNames[static_cast<std::size_t>(index)];
}

std::string Log::StrColored(std::string_view message, Colors color) {
    if (color == Colors::original)
        return std::string(message);
    std::string out = "<color=";
    // A colour outside the list has an empty name, which leaves the tag's value blank; the message
    // itself is still kept.
    out += ColorName(color);
    out += '>';
    out += message;
    out += "</color>";
    return out;
}

std::string Log::StrStyled(std::string_view message, Style style) {
    switch (style) {
        case Style::Normal:
            return std::string(message);
        case Style::Bold:
            return "<b>" + std::string(message) + "</b>";
        case Style::Italics:
            return "<i>" + std::string(message) + "</i>";
    }
    return "Style Error";
}

std::string Log::Emit(std::string message, Colors color, Style style, bool isEditorMode) {
    std::string line = StrStyled(StrColored(message, color), style);
    // Development runs (verbose engine log) see the line; normal runs do not.
    if (isEditorMode)
        engine::Debug::Log(line);
    return line;
}

}  // namespace Velmora
