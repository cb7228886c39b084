/*
 * Does the work of the record store that does not depend on the record type: text is optionally
 * scrambled and handed to engine::Storage, and reads go the other way or fetch a text asset from
 * the current world. Storage operations go through Locate first, which sets dataPath and stops a
 * refused name. Failures are left in lastError, which nothing here clears; the reading and writing
 * templates in the header do that when they start. StoredForAppend depends on this, since an empty
 * lastError is how it tells an empty file from an unreadable one.
 */
#include "game/framework/DataManager.h"

#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "game/framework/OrrinUtil.h"
#include "game/framework/Singleton.h"

namespace Velmora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// UTF-8 to UTF-16 code units; a byte that does not start a well-formed sequence becomes U+FFFD.
std::u16string DecodeUtf8(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: no sequence yields more UTF-16 units than it has bytes, four
    // bytes giving at most two.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // These defaults stand whenever no branch below accepts the sequence, so a bad byte yields
        // one replacement and decoding resumes at the next byte. The cut-off pair E2 82 at the end
        // of a text therefore gives two replacements.
        char32_t cp = kReplacement;
        std::size_t length = 1;
        auto continuation = [&](std::size_t at) {
            return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
        };
        auto bits = [&](std::size_t at) {
            return static_cast<char32_t>(static_cast<unsigned char>(text[at]) & 0x3F);
        };
        // Lead bytes C0 and C1 could only spell values below 0x80 in too many bytes, and F5
        // upwards would pass U+10FFFF, so the ranges below leave them out.
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 < 0xE0 && continuation(i + 1)) {
            cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | bits(i + 1);
            length = 2;
        } else if (b0 >= 0xE0 && b0 < 0xF0 && continuation(i + 1) && continuation(i + 2)) {
            char32_t v =
                (static_cast<char32_t>(b0 & 0x0F) << 12) | (bits(i + 1) << 6) | bits(i + 2);
            // Rejects three-byte forms of values that fit in two bytes, and surrogates, which
            // UTF-8 may not encode.
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                length = 3;
            }
        } else if (b0 >= 0xF0 && b0 < 0xF5 && continuation(i + 1) && continuation(i + 2) &&
                   continuation(i + 3)) {
            char32_t v = (static_cast<char32_t>(b0 & 0x07) << 18) | (bits(i + 1) << 12) |
                         (bits(i + 2) << 6) | bits(i + 3);
            if (v >= 0x10000 && v <= 0x10FFFF) {
                cp = v;
                length = 4;
            }
        }
        // Values above the 16-bit range become a surrogate pair. U+1F600 leaves 0xF600, whose
        // upper bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += length;
    }
    return out;
}

// Picks the shortest form and does not check the value, so callers must replace lone surrogates
// first. U+20AC, for instance, becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// UTF-16 code units to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string EncodeUtf8(const std::u16string& units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // falls through to the replacement branch. D83D DE00 joins to 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    // The division rounds up to whole groups of three before multiplying: 4 bytes give 6 / 3 * 4 =
    // 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                          (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                          static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, placed at the top of the 24 bits as in a full group, with
        // zeros below. The single byte "M" (0x4D) gives indices 19 and 16, hence "TQ==".
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += rest == 2 ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    // '=' also ends up here, which is how DecodeBase64 rejects padding in the wrong place.
    return -1;
}

bool IsBase64Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Strict Base64 with padding; white space between characters is ignored.
std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string chars;
    chars.reserve(text.size());
    for (char c : text) {
        if (!IsBase64Space(c))
            chars.push_back(c);
    }
    // White space is already gone, so only real characters count. An empty text passes and decodes
    // to an empty string, not to a failure.
    if (chars.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(chars.size() / 4 * 3);
    for (std::size_t i = 0; i < chars.size(); i += 4) {
        const bool last = i + 4 == chars.size();
        int pad = 0;
        // Padding is recognised only at the end of the last group. "TQ==" has pad 2 and yields one
        // byte.
        if (last && chars[i + 3] == '=')
            pad = chars[i + 2] == '=' ? 2 : 1;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            // Padded positions count as zero bits. In "T===" only the last two are padding, so the
            // '=' at position 1 gets -1 and the whole text is refused.
            int value = k >= 4 - pad ? 0 : Base64Value(chars[i + k]);
            if (value < 0)
                return std::nullopt;
            v = (v << 6) | static_cast<std::uint32_t>(value);
        }
        out.push_back(static_cast<char>((v >> 16) & 0xFF));
        if (pad < 2)
            out.push_back(static_cast<char>((v >> 8) & 0xFF));
        if (pad < 1)
            out.push_back(static_cast<char>(v & 0xFF));
    }
    return out;
}

// Only the sum modulo 65536 matters: "ab" gives 97 + 98 = 195. Changing the key word makes files
// already scrambled unreadable unless the sum stays the same.
char16_t KeyShift(std::string_view keyWord) {
    std::uint32_t sum = 0;
    for (char16_t unit : DecodeUtf8(keyWord))
        sum += unit;
    return static_cast<char16_t>(sum & 0xFFFF);
}

// The resource of a file name: the name without ".json".
std::string ResourceName(const std::string& fileName) {
    const std::string_view extension = OrrinUtil::JSON_EXTENSION;
    if (fileName.size() >= extension.size() &&
        fileName.compare(fileName.size() - extension.size(), extension.size(), extension) == 0)
        return fileName.substr(0, fileName.size() - extension.size());
    return fileName;
}

}  // namespace

// With key word "ab" the shift is 195, so "A" (0x41) becomes U+0104, in UTF-8 C4 84, and the
// result is "xIQ=". The addition wraps at 16 bits, which lets Unscramble subtract the same amount.
std::string DataManager::Scramble(std::string_view text, std::string_view keyWord) {
    const char16_t k = KeyShift(keyWord);
    std::u16string units = DecodeUtf8(text);
    for (char16_t& unit : units)
        unit = static_cast<char16_t>(unit + k);
    return EncodeBase64(EncodeUtf8(units));
}

std::optional<std::string> DataManager::Unscramble(std::string_view text,
                                                   std::string_view keyWord) {
    std::optional<std::string> bytes = DecodeBase64(text);
    if (!bytes)
        return std::nullopt;
    // Only the Base64 form has been checked by now. Text scrambled with a different shift still
    // returns a string, with other characters, and it is left to the record parser to reject it.
    const char16_t k = KeyShift(keyWord);
    std::u16string units = DecodeUtf8(*bytes);
    for (char16_t& unit : units)
        unit = static_cast<char16_t>(unit - k);
    return EncodeUtf8(units);
}

std::string DataManager::TypeName(const std::type_info& type) {
    return ShortTypeName(type);
}

// The message arrives by value and replaces the previous one, so a caller can build it from
// lastError itself, as StoredForAppend does.
void DataManager::Fail(std::string message) {
    lastError = std::move(message);
}

bool DataManager::Locate(const std::string& name) {
    dataPath = engine::Storage::PathOf(name);
    if (dataPath.empty()) {
        Fail("refused file name \"" + name +
             "\": the data store keeps files only in the data "
             "folder");
        engine::Debug::LogError(lastError);
        return false;
    }
    return true;
}

bool DataManager::Exists(const std::string& name) {
    return Locate(name) && engine::Storage::Exists(name);
}

bool DataManager::Delete(const std::string& name) {
    if (!Locate(name))
        return false;
    engine::StorageResult result = engine::Storage::Delete(name);
    // Handled before the failure test so that deleting an absent file succeeds without touching
    // lastError.
    if (result.status == engine::StorageStatus::Missing)
        return true;
    if (!result)
        Fail(result.message);
    return result.ok();
}

// True means refused, the opposite sense to Locate, so callers leave at once on true.
bool DataManager::RefuseResources(bool fromResources, std::string_view line) {
    if (!fromResources)
        return false;
    Fail(std::string(line));
    engine::Debug::LogError(line);
    return true;
}

std::optional<std::string> DataManager::ReadText(const std::string& name, bool fromResources,
                                                 bool decrypt, bool* present) {
    // With `present` the caller can tell three empty-handed results apart: false for no file, true
    // with lastError still empty for an empty text, and true with lastError set for one that could
    // not be read or unscrambled.
    if (present != nullptr)
        *present = false;
    std::string text;
    if (fromResources) {
        const std::string resource = ResourceName(name);
        // Without a current world there are no resources, and an asset of another type counts as
        // missing. Neither case sets lastError, and dataPath keeps its earlier value because
        // Locate is not called on this branch.
        engine::World* world = engine::World::CurrentOrNull();
        auto* asset = world == nullptr ? nullptr
                                       : dynamic_cast<engine::TextAsset*>(world->LoadAsset(
                                             engine::TextAsset::kFolder, resource));
        if (asset == nullptr)
            return std::nullopt;
        text = asset->text;
    } else {
        if (!Locate(name))
            return std::nullopt;
        engine::StorageResult read = engine::Storage::Read(name, text);
        if (read.status == engine::StorageStatus::Missing)
            return std::nullopt;
        if (!read) {
            // A file that fails to read must still be reported as present; otherwise
            // StoredForAppend would take it for absent and the append would replace its records
            // with just the new ones.
            if (present != nullptr)
                *present = true;
            Fail(read.message);
            return std::nullopt;
        }
    }
    if (present != nullptr)
        *present = true;
    if (decrypt && !text.empty()) {
        std::optional<std::string> plain = Unscramble(text, keyWord);
        if (!plain) {
            Fail((fromResources ? "resource " + ResourceName(name) : dataPath) +
                 ": not scrambled text");
            return std::nullopt;
        }
        text = std::move(*plain);
    }
    // Tested after unscrambling so that it covers both plain and scrambled texts. It leaves
    // lastError alone, since StoredForAppend reads that as nothing worth keeping.
    if (text.empty())
        return std::nullopt;
    return text;
}

bool DataManager::WriteText(const std::string& name, std::string_view text, bool encrypt) {
    if (!Locate(name))
        return false;
    // Declared outside the block because `text` becomes a view into it and must stay valid until
    // the write is done.
    std::string scrambled;
    if (encrypt) {
        scrambled = Scramble(text, keyWord);
        text = scrambled;
    }
    engine::StorageResult written = engine::Storage::Write(name, text);
    if (!written) {
        Fail(written.message);
        return false;
    }
    return true;
}

}  // namespace Velmora
