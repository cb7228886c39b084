#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameEnums.h"

namespace Velmora {

// Text operations of the framework. Texts are UTF-8; letters and digits are the ASCII ones.
struct StringExt {
    static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    static bool IsNullOrEmpty(const std::string* text) { return text == nullptr || text->empty(); }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }

    // The pieces between occurrences of `separator`, empty pieces kept; an empty separator gives
    // the whole text as one piece.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    // The pieces between "-" characters, empty pieces included.
    static std::vector<std::string> GetRemoteLevelOrderAsString(std::string_view text);

    // All decimal digits of the text joined and read as an integer; 0 when there are none or
    // they do not fit a signed 32-bit integer. No sign is read.
    static int GetNumericPart(std::string_view text);
    // All letters of the text joined, in order.
    static std::string GetAlphabetPart(std::string_view text);
    // The sum of the UTF-16 code units of the text (wrapping at 32 bits).
    static int GetASCIIValue(std::string_view text);

    // The offer order a text names: pieces between "-" (empty ones too), each in capitals
    // mapped "S" IncrementSpeed, "M" IncomeBoost, "C" UpgradeCropsOffer, "T" TriangleOffer,
    // "D" DiscardOffer, anything else IncrementSpeed. Always at least one entry.
    static std::vector<tessel::OfferType> GetOfferFunnel(std::string_view text);

    // Lower and upper case of the ASCII letters; other characters unchanged.
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    // Removes every occurrence of `piece` (non-empty) from `text`, scanning left to right.
    static std::string RemoveAll(std::string_view text, std::string_view piece);

    // A real number with a point as decimal separator: sign, exponent and white space around
    // it allowed, a digit on at least one side of the point; nothing when the text is no such
    // number or the value does not fit a single-precision float.
    [[nodiscard]] static std::optional<float> ParseInvariantFloat(std::string_view text);
};

}  // namespace Velmora
