/*
 * Reads a float by trimming the text, setting the sign aside and rebuilding the rest in a form
 * FloatFromChars accepts. " -.5e3 " becomes "0.5e3", is read as 500 and returned as -500.
 */
#include "engine/core/InvariantNumber.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/FloatChars.h"

namespace engine {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
    // The range from tab to carriage return also takes in newline, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
}  // namespace

std::optional<float> ParseInvariantFloat(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        // Only one sign is removed; in "+-5" the second leaves no leading digit and the text is
        // refused.
        text.remove_prefix(1);
    }
    // Rebuilt as digits "." digits [exponent] so the strict number reader takes it.
    std::string normal;
    std::size_t i = 0;
    std::size_t intDigits = 0;
    std::size_t fracDigits = 0;
    while (i < text.size() && IsDigit(text[i]))
        normal += text[i++], ++intDigits;
    // Fills in the missing side: ".5" becomes "0.5", and below "5." becomes "5.0". The counters
    // still record what was really there, so a lone "." fails.
    if (intDigits == 0)
        normal += '0';
    if (i < text.size() && text[i] == '.') {
        normal += text[i++];
        while (i < text.size() && IsDigit(text[i]))
            normal += text[i++], ++fracDigits;
        if (fracDigits == 0)
            normal += '0';
    }
    if (intDigits == 0 && fracDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normal += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            normal += text[i++];
        std::size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i]))
            normal += text[i++], ++expDigits;
        // An exponent mark needs digits after it: "1e" and "1e+" give nothing.
        if (expDigits == 0)
            return std::nullopt;
    }
    // Leftover characters refuse the whole text, so "1.5f" and "1,5" are not read as a shorter
    // number.
    if (i != text.size())
        return std::nullopt;
    float value = 0.0f;
    const char* end = normal.data() + normal.size();
    auto [ptr, ec] = FloatFromChars(normal.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    // Negating afterwards keeps the sign of zero: "-0" gives negative zero.
    return negative ? -value : value;
}

}  // namespace engine
