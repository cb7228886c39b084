#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessel {

// Writes JSON text straight onto the end of a string, laid out exactly as the JSON library's
// `dump` lays out the same values: with an indent, one member or element per line, "key": value,
// empty objects and lists as {} and []; without one, everything on one line with no spaces.
// Numbers read the same too: integers as decimal, doubles in their shortest round-trip form
// (with ".0" on whole numbers and exponents such as "1e-07"), non-finite doubles as null.
//
// The string is written through directly and may hold spare bytes at its end until Finish()
// (or the writer's end) trims it to exactly the text written; the capacity it already has is
// used first, so a string reused for each document is not reallocated. Nothing else may change
// the string while the writer is in use.
//
// The caller writes a well-formed sequence: Key before each member of an object, nothing
// else; no check is made. Texts are taken as UTF-8 and copied as they are, apart from the
// quotation mark, the backslash and the control characters, which are escaped.
class JsonWriter {
public:
    // `indent` spaces per level; a negative indent writes everything on one line.
    JsonWriter(std::string& out, int indent);
    ~JsonWriter() { Finish(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Trims the string to the text written so far; writing may go on afterwards.
    void Finish();

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The name of the member whose value is written next.
    void Key(std::string_view key);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Double(double value);
    // As `JsonFloat(value)` would be written: the float's shortest text, 0 for non-finite ones.
    void Float(float value);
    void String(std::string_view text);

private:
    // Room for `length` bytes at the end of the text; returns where they go.
    char* Room(std::size_t length);
    void Grow(std::size_t length);
    // Writes what comes before a value (nothing right after a key), with room for `length`
    // more bytes after it; returns where they go. End() then marks the text's end.
    char* StartValue(std::size_t length);
    // The same before a key, or before a value that follows no key.
    char* Separate(std::size_t length);
    void End(const char* end) { size_ = static_cast<std::size_t>(end - out_.data()); }
    void Open(char bracket);
    void Close(char bracket);
    void Literal(std::string_view text);
    // Writes the quoted, escaped text at `at`, which has room for EscapedRoom(text) bytes.
    static char* Escape(char* at, std::string_view text);
    static std::size_t EscapedRoom(std::string_view text) { return 2 + 6 * text.size(); }

    std::string& out_;
    // The length of the text written; the string may be longer.
    std::size_t size_;
    int indent_;
    int depth_ = 0;
    // What comes between two members or elements at the current depth: the comma, then (with
    // an indent) the line break and the indentation, in the first separatorLength_ bytes of
    // separator_ (which keeps the spaces of the deepest level so far). The first member or
    // element goes without the comma.
    std::string separator_;
    std::size_t separatorLength_;
    // No member or element has been written yet in the innermost open object or list.
    bool first_ = true;
    // A key has been written and its value has not.
    bool afterKey_ = false;
};

}  // namespace tessel
