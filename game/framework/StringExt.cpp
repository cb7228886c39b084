/*
 * Splits, filters and converts UTF-8 text without regard to locale. Most functions work byte by
 * byte, which suits ASCII letters and digits because bytes of multi-byte characters are all 0x80
 * or above. GetASCIIValue alone needs whole characters and decodes them with NextCodePoint. The
 * offer funnel is built in layers: Split cuts the text at dashes, ToUpper normalises each piece,
 * and the result is matched against the known codes.
 */
#include "game/framework/StringExt.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "engine/core/InvariantNumber.h"

namespace Velmora {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Decodes one UTF-8 sequence at `i`, advancing it; a malformed byte reads as U+FFFD.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Length 0 means the byte cannot start a sequence; otherwise the sequence may run past the end
    // of the text. Only one byte is consumed, so decoding resumes at the very next one.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return length == 1 ? lead : 0xFFFD;
    }
    if (length == 1) {
        ++i;
        return lead;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // For the bytes C3 A9 this gives 3, and the loop then makes (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Smallest code point allowed for each length. It rejects overlong forms such as C0 80, which
    // would decode to 0; surrogates and values above 0x10FFFF are refused as well.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

}  // namespace

std::vector<std::string> StringExt::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would match at the same place forever, so it has to be handled before the
    // loop.
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        // May equal the text's size after a trailing separator; the next round then adds an empty
        // last piece. "a--b" split at "-" gives "a", "" and "b".
        start = at + separator.size();
    }
}

std::vector<std::string> StringExt::GetRemoteLevelOrderAsString(std::string_view text) {
    return Split(text, "-");
}

int StringExt::GetNumericPart(std::string_view text) {
    std::int64_t value = 0;
    bool any = false;
    for (char c : text) {
        if (!IsDigit(c))
            continue;
        any = true;
        // Cannot overflow 64 bits, because the value was at most INT32_MAX before this step.
        // "a12b3" yields 123.
        value = value * 10 + (c - '0');
        if (value > INT32_MAX)
            return 0;
    }
    return any ? static_cast<int>(value) : 0;
}

std::string StringExt::GetAlphabetPart(std::string_view text) {
    std::string letters;
    for (char c : text) {
        if (IsLetter(c))
            letters += c;
    }
    return letters;
}

int StringExt::GetASCIIValue(std::string_view text) {
    std::uint32_t sum = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::uint32_t cp = NextCodePoint(text, i);
        // Characters beyond the 16-bit range count as their two UTF-16 surrogates: U+1F600 adds
        // 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            sum += 0xD800 + (cp >> 10);
            sum += 0xDC00 + (cp & 0x3FF);
        } else {
            sum += cp;
        }
    }
    return static_cast<int>(sum);
}

std::vector<tessel::OfferType> StringExt::GetOfferFunnel(std::string_view text) {
    using tessel::OfferType;
    std::vector<OfferType> funnel;
    for (const std::string& piece : GetRemoteLevelOrderAsString(text)) {
        std::string name = ToUpper(piece);
        // Stands for "S", empty pieces and unknown codes alike, so "m--x" gives IncomeBoost,
        // IncrementSpeed, IncrementSpeed.
        OfferType offer = OfferType::IncrementSpeed;
        if (name == "M")
            offer = OfferType::IncomeBoost;
        else if (name == "C")
            offer = OfferType::UpgradeCropsOffer;
        else if (name == "T")
            offer = OfferType::TriangleOffer;
        else if (name == "D")
            offer = OfferType::DiscardOffer;
        funnel.push_back(offer);
    }
    return funnel;
}

std::string StringExt::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string StringExt::ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string StringExt::RemoveAll(std::string_view text, std::string_view piece) {
    if (piece.empty())
        return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(piece, start);
        if (at == std::string_view::npos) {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, at - start));
        // The scan continues behind the match in the source text, so a match formed by the removal
        // itself stays: taking "ab" out of "aabb" leaves "ab".
        start = at + piece.size();
    }
}

std::optional<float> StringExt::ParseInvariantFloat(std::string_view text) {
    return engine::ParseInvariantFloat(text);
}

}  // namespace Velmora
