/*
 * Turns a sequence of calls into JSON text written straight into the caller's string. A value
 * method asks StartValue for room, which puts the comma, line break and indentation in front
 * unless a key has just been written; the method then writes through the returned pointer and
 * hands the end to End, which moves size_ on. Growing the string can move its bytes, so a pointer
 * from Room holds just until the next call to Room.
 */
#include "game/persistence/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "game/persistence/GameDataJson.h"

namespace tessel {

namespace {

constexpr std::size_t kFirstSize = 4096;
// Enough for any number's text.
constexpr std::size_t kNumberRoom = 64;

bool NeedsEscape(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\';
}

}  // namespace

JsonWriter::JsonWriter(std::string& out, int indent)
    : out_(out),
      size_(out.size()),
      indent_(indent),
      separator_(indent >= 0 ? ",\n" : ","),
      separatorLength_(separator_.size()) {}

void JsonWriter::Finish() {
    out_.resize(size_);
}

char* JsonWriter::Room(std::size_t length) {
    if (out_.size() - size_ < length)
        Grow(length);
    return out_.data() + size_;
}

// Growth at least doubles the string, so many small writes cost few reallocations; capacity
// already held is taken first, and an empty string goes to 4096 bytes or more. The added bytes lie
// past size_ and are not text until End counts them.
void JsonWriter::Grow(std::size_t length) {
    out_.resize(std::max({out_.capacity(), out_.size() * 2, size_ + length, kFirstSize}));
}

char* JsonWriter::Separate(std::size_t length) {
    if (depth_ == 0)
        return Room(length);
    const char* separator = separator_.data();
    std::size_t separatorLength = separatorLength_;
    // The first member skips the comma by starting one byte in: with indent 2 at depth 1 the
    // separator is a comma, a line break and two spaces, and the first member gets the last 3 of
    // those 4 bytes.
    if (first_) {
        ++separator;
        --separatorLength;
        first_ = false;
    }
    char* at = Room(separatorLength + length);
    std::memcpy(at, separator, separatorLength);
    return at + separatorLength;
}

char* JsonWriter::StartValue(std::size_t length) {
    if (!afterKey_)
        return Separate(length);
    afterKey_ = false;
    return Room(length);
}

void JsonWriter::Open(char bracket) {
    char* at = StartValue(1);
    *at++ = bracket;
    End(at);
    ++depth_;
    if (indent_ > 0) {
        separatorLength_ += static_cast<std::size_t>(indent_);
        if (separator_.size() < separatorLength_)
            separator_.resize(separatorLength_, ' ');
    }
    first_ = true;
}

void JsonWriter::Close(char bracket) {
    --depth_;
    if (indent_ > 0)
        separatorLength_ -= static_cast<std::size_t>(indent_);
    // An empty object or list closes on the same line; otherwise the bracket goes on a line
    // of its own at the parent's indentation (the separator without its comma).
    const std::size_t lineBreak = first_ || indent_ < 0 ? 0 : separatorLength_ - 1;
    // With indent 2, closing a filled list at depth 2 brings separatorLength_ from 6 to 4, so 3
    // bytes are copied: the line break and two spaces.
    char* at = Room(lineBreak + 1);
    std::memcpy(at, separator_.data() + 1, lineBreak);
    at += lineBreak;
    *at++ = bracket;
    End(at);
    // The object or list itself is a value of its parent, which therefore has one.
    first_ = false;
}

void JsonWriter::Key(std::string_view key) {
    char* at = Separate(EscapedRoom(key) + 2);
    at = Escape(at, key);
    *at++ = ':';
    if (indent_ >= 0)
        *at++ = ' ';
    End(at);
    afterKey_ = true;
}

void JsonWriter::Literal(std::string_view text) {
    char* at = StartValue(text.size());
    std::memcpy(at, text.data(), text.size());
    End(at + text.size());
}

void JsonWriter::Null() {
    Literal("null");
}

void JsonWriter::Bool(bool value) {
    Literal(value ? "true" : "false");
}

void JsonWriter::Int(std::int64_t value) {
    char* at = StartValue(kNumberRoom);
    End(std::to_chars(at, at + kNumberRoom, value).ptr);
}

void JsonWriter::Double(double value) {
    // Tested before StartValue, because Null calls it itself and a second call would write a
    // separator after the key.
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    char* at = StartValue(kNumberRoom);
    // The library's own conversion, so that the text is the one its dump gives.
    End(::nlohmann::detail::to_chars(at, at + kNumberRoom, value));
}

void JsonWriter::Float(float value) {
    // Whole floats below 2^24 are exact, so their shortest text is their digits; this is
    // what the general path below gives for them, only quicker (cell coordinates are such).
    constexpr float kExactWhole = 16777216.0f;
    // NaN fails the first comparison, so it takes the general path, as do the infinities and 2^24
    // itself.
    if (!(std::fabs(value) < kExactWhole && value == std::trunc(value))) {
        Double(JsonFloat(value));
        return;
    }
    char* at = StartValue(kNumberRoom);
    // Zero is handled apart because the cast to int would lose the sign of -0.0, which is written
    // as "-0.0".
    if (value == 0.0f) {
        if (std::signbit(value))
            *at++ = '-';
        *at++ = '0';
    } else {
        at = std::to_chars(at, at + kNumberRoom, static_cast<int>(value)).ptr;
    }
    *at++ = '.';
    *at++ = '0';
    End(at);
}

void JsonWriter::String(std::string_view text) {
    // `text` must not point into the output string, which Room may reallocate before Escape reads
    // it.
    End(Escape(StartValue(EscapedRoom(text)), text));
}

char* JsonWriter::Escape(char* at, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    *at++ = '"';
    for (char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (!NeedsEscape(c)) {
            *at++ = byte;
            continue;
        }
        *at++ = '\\';
        switch (c) {
            case '"':
                *at++ = '"';
                break;
            case '\\':
                *at++ = '\\';
                break;
            case '\b':
                *at++ = 'b';
                break;
            case '\f':
                *at++ = 'f';
                break;
            case '\n':
                *at++ = 'n';
                break;
            case '\r':
                *at++ = 'r';
                break;
            case '\t':
                *at++ = 't';
                break;
            default:
                *at++ = 'u';
                *at++ = '0';
                *at++ = '0';
                *at++ = kHex[c >> 4];
                *at++ = kHex[c & 0xF];
                break;
        }
    }
    *at++ = '"';
    return at;
}

}  // namespace tessel
