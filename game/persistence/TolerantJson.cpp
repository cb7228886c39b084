#include "game/persistence/TolerantJson.h"

#include <charconv>
#include <cstdint>
#include <deque>
#include <utility>

#include "engine/core/FloatChars.h"

namespace tessel {

namespace {

using Json = nlohmann::ordered_json;

enum class Tok { LBrace, RBrace, LBracket, RBracket, Colon, Comma, String, Word, End };

struct Token {
    Tok kind = Tok::End;
    std::size_t at = 0;
    // The line the token is on, its column, and the indentation of that line.
    std::size_t line = 0;
    std::size_t column = 0;
    std::size_t lineIndent = 0;
    std::string text;  // a string's decoded text, a word's bytes
    bool broken = false;
};

bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// Bytes no JSON text holds between tokens: passed over like white space, noted as damage.
bool IsStray(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}
bool IsDelimiter(unsigned char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',' || c == '"';
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A number in JSON's own form, or nothing.
bool ReadNumber(std::string_view word, Json& out) {
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < word.size() && word[i] >= '0' && word[i] <= '9')
            ++i;
        return i > start;
    };
    if (i < word.size() && word[i] == '-')
        ++i;
    if (i < word.size() && word[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    bool integer = true;
    if (i < word.size() && word[i] == '.') {
        ++i;
        integer = false;
        if (!digits())
            return false;
    }
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        integer = false;
        if (i < word.size() && (word[i] == '+' || word[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    if (i != word.size())
        return false;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (integer) {
        std::int64_t value = 0;
        if (auto r = std::from_chars(first, last, value); r.ec == std::errc() && r.ptr == last) {
            out = value;
            return true;
        }
        std::uint64_t big = 0;
        if (auto r = std::from_chars(first, last, big); r.ec == std::errc() && r.ptr == last) {
            out = big;
            return true;
        }
    }
    double real = 0.0;
    auto r = engine::FloatFromChars(first, last, real);
    if (r.ptr != last)
        return false;
    out = real;  // out of range reads as infinity, which the records' readers refuse
    return true;
}

class Parser {
public:
    Parser(std::string_view text, int maxDepth, TolerantJson& out)
        : text_(text), maxDepth_(maxDepth), out_(out) {}

    Json Document() {
        Json value = Value(0);
        if (Peek().kind != Tok::End)
            Damage(Peek().at, "bytes after the end of the document");
        return value;
    }

private:
    void Damage(std::size_t at, const char* what) {
        if (out_.damaged())
            return;
        out_.firstDamageAt = at;
        out_.firstDamage = what;
    }

    // --- tokens

    Token Lex() {
        Token t;
        for (;;) {
            if (pos_ >= text_.size()) {
                Locate(t, text_.size());
                return t;
            }
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '\n') {
                ++pos_;
                ++line_;
                lineStart_ = pos_;
                continue;
            }
            if (IsSpace(c)) {
                ++pos_;
                continue;
            }
            if (IsStray(c)) {
                Damage(pos_, "a control byte");
                ++pos_;
                continue;
            }
            break;
        }
        Locate(t, pos_);
        const char c = text_[pos_];
        switch (c) {
            case '{':
                t.kind = Tok::LBrace;
                ++pos_;
                return t;
            case '}':
                t.kind = Tok::RBrace;
                ++pos_;
                return t;
            case '[':
                t.kind = Tok::LBracket;
                ++pos_;
                return t;
            case ']':
                t.kind = Tok::RBracket;
                ++pos_;
                return t;
            case ':':
                t.kind = Tok::Colon;
                ++pos_;
                return t;
            case ',':
                t.kind = Tok::Comma;
                ++pos_;
                return t;
            case '"':
                LexString(t);
                return t;
            default:
                break;
        }
        t.kind = Tok::Word;
        const std::size_t start = pos_;
        while (pos_ < text_.size()) {
            const auto b = static_cast<unsigned char>(text_[pos_]);
            if (IsSpace(b) || IsStray(b) || IsDelimiter(b))
                break;
            ++pos_;
        }
        t.text.assign(text_.substr(start, pos_ - start));
        return t;
    }

    // A string ends at its closing quote, or broken at the end of its line (the game's files
    // hold no line breaks inside strings), so a lost quote costs one line.
    void LexString(Token& t) {
        t.kind = Tok::String;
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            const auto b = static_cast<unsigned char>(c);
            if (c == '"') {
                ++pos_;
                return;
            }
            if (c == '\n' || c == '\r')
                break;
            if (IsStray(b)) {
                Damage(pos_, "a control byte in a text");
                ++pos_;
                continue;
            }
            if (c != '\\') {
                t.text += c;
                ++pos_;
                continue;
            }
            ++pos_;
            if (pos_ >= text_.size())
                break;
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    t.text += e;
                    break;
                case 'b':
                    t.text += '\b';
                    break;
                case 'f':
                    t.text += '\f';
                    break;
                case 'n':
                    t.text += '\n';
                    break;
                case 'r':
                    t.text += '\r';
                    break;
                case 't':
                    t.text += '\t';
                    break;
                case 'u': {
                    std::uint32_t code = 0;
                    for (int k = 0; k < 4; ++k) {
                        const int h = pos_ < text_.size() ? HexValue(text_[pos_]) : -1;
                        if (h < 0) {
                            t.broken = true;
                            break;
                        }
                        code = code * 16 + static_cast<std::uint32_t>(h);
                        ++pos_;
                    }
                    AppendUtf8(t.text, code);
                    break;
                }
                default:
                    t.broken = true;
                    break;
            }
        }
        t.broken = true;
    }

    void Locate(Token& t, std::size_t at) {
        t.at = at;
        t.line = line_;
        t.column = at - lineStart_;
        if (indentOf_ != lineStart_ || !indentKnown_) {
            indentOf_ = lineStart_;
            indentKnown_ = true;
            lineIndent_ = LineIndent(lineStart_);
        }
        t.lineIndent = lineIndent_;
    }

    // Where the line's first token stands. A byte before it that a changed space turned into
    // (one followed by a space, or a stray bracket or letter right before a key or a bracket) is
    // passed over, so that a change in the indentation does not move the line.
    std::size_t LineIndent(std::size_t start) const {
        std::size_t i = start;
        const std::size_t end = text_.size();
        for (;;) {
            while (i < end && text_[i] != '\n' &&
                   (IsSpace(static_cast<unsigned char>(text_[i])) ||
                    IsStray(static_cast<unsigned char>(text_[i]))))
                ++i;
            if (i + 1 >= end || text_[i] == '\n')
                break;
            const char c = text_[i];
            const char next = text_[i + 1];
            const bool beforeSpace = next == ' ' || next == '\t';
            const bool beforeToken =
                (next == '"' && c != '"' && c != ',' && c != '{' && c != '[') ||
                ((next == '{' || next == '[' || next == '}' || next == ']') &&
                 !IsDelimiter(static_cast<unsigned char>(c)));
            if (!beforeSpace && !beforeToken)
                break;
            ++i;
        }
        return i - start;
    }

    const Token& Peek(std::size_t ahead = 0) {
        while (ahead_.size() <= ahead)
            ahead_.push_back(Lex());
        return ahead_[ahead];
    }
    Token Take() {
        Peek();
        Token t = std::move(ahead_.front());
        ahead_.pop_front();
        return t;
    }

    // --- values

    static bool IsValue(const std::string& word) {
        Json ignored;
        return word == "true" || word == "false" || word == "null" || ReadNumber(word, ignored);
    }

    static Json Discarded() { return Json(Json::value_t::discarded); }

    Json Value(int depth) {
        // A word that is no value, right before another value, is a changed byte between them.
        while (Peek().kind == Tok::Word && !IsValue(Peek().text) &&
               (Peek(1).kind == Tok::LBrace || Peek(1).kind == Tok::LBracket ||
                Peek(1).kind == Tok::Word)) {
            Damage(Peek().at, "a stray word");
            Take();
        }
        const Token& t = Peek();
        switch (t.kind) {
            case Tok::LBrace:
            case Tok::LBracket: {
                if (depth >= maxDepth_) {
                    Damage(t.at, "nested too deep");
                    SkipContainer();
                    return Discarded();
                }
                Token opener = Take();
                return opener.kind == Tok::LBrace ? Object(depth + 1, opener, false)
                                                  : Array(depth + 1, opener);
            }
            case Tok::String: {
                Token s = Take();
                if (s.broken) {
                    Damage(s.at, "a text without its end");
                    return Discarded();
                }
                return Json(std::move(s.text));
            }
            case Tok::Word: {
                Token w = Take();
                if (w.text == "true")
                    return Json(true);
                if (w.text == "false")
                    return Json(false);
                if (w.text == "null")
                    return Json(nullptr);
                Json number;
                if (ReadNumber(w.text, number))
                    return number;
                Damage(w.at, "a value that is no value");
                return Discarded();
            }
            default:
                Damage(t.at, "a value missing");
                return Discarded();
        }
    }

    // Skips a container nested too deep, without nesting: brackets counted, strings passed.
    void SkipContainer() {
        std::size_t open = 0;
        do {
            Token t = Take();
            if (t.kind == Tok::End)
                return;
            if (t.kind == Tok::LBrace || t.kind == Tok::LBracket)
                ++open;
            else if (t.kind == Tok::RBrace || t.kind == Tok::RBracket)
                --open;
        } while (open > 0);
    }

    // Whose end a closing bracket (the next token) is, by the layout the game's files have: on
    // the line that opened the container, or not first on its line, it is the container's own
    // (as in any JSON text). First on a later line, it is the container's own at the container's
    // indentation, an outer container's when less indented (this one lost its end), and a
    // changed byte when more indented or followed on its line by more than a comma or another
    // closing bracket.
    enum class Closer { Mine, Outer, Stray };
    Closer Whose(const Token& frame) {
        const Token& closer = Peek();
        if (closer.line == frame.line)
            return Closer::Mine;
        const Token& next = Peek(1);
        if (next.line == closer.line && next.kind != Tok::Comma && next.kind != Tok::RBrace &&
            next.kind != Tok::RBracket && next.kind != Tok::End)
            return Closer::Stray;
        if (closer.column != closer.lineIndent || closer.column == frame.lineIndent)
            return Closer::Mine;
        return closer.column < frame.lineIndent ? Closer::Outer : Closer::Stray;
    }

    // Whether the bracket about to be read was a changed byte before a key on its line.
    bool StrayBeforeKey(const Token& frame) {
        const Token& t = Peek();
        return t.line != frame.line && Peek(1).kind == Tok::String && Peek(1).line == t.line &&
               Peek(2).kind == Tok::Colon;
    }

    // `implicit`: the object's opening brace was lost; `opener` is then its first key.
    Json Object(int depth, const Token& opener, bool implicit) {
        Json object = Json::object();
        bool damaged = implicit;
        auto mark = [&](std::size_t at, const char* what) {
            Damage(at, what);
            damaged = true;
        };
        const std::size_t indent =
            implicit && opener.column > 0 ? opener.column - 1 : opener.lineIndent;
        Token frame = opener;
        frame.lineIndent = indent;
        for (;;) {
            const Token& t = Peek();
            if (t.kind == Tok::End) {
                mark(t.at, "the text ends inside an object");
                break;
            }
            if (t.kind == Tok::RBrace || t.kind == Tok::RBracket) {
                const bool matching = t.kind == Tok::RBrace;
                const Closer whose = Whose(frame);
                if (whose == Closer::Stray) {
                    Damage(t.at, "a stray bracket");
                    Take();
                    continue;
                }
                if (!matching || whose == Closer::Outer)
                    mark(t.at, whose == Closer::Outer ? "an object without its end"
                                                      : "a bracket of the wrong kind");
                if (whose == Closer::Mine)
                    Take();
                break;
            }
            if (t.kind == Tok::Comma) {
                Take();
                continue;
            }
            if (t.kind == Tok::Word) {
                // A changed byte between members: the members around it are whole.
                Damage(t.at, "a stray word");
                Take();
                continue;
            }
            if (t.kind == Tok::Colon) {
                mark(t.at, "a colon without a key");
                Take();
                continue;
            }
            if ((t.kind == Tok::LBrace || t.kind == Tok::LBracket) && StrayBeforeKey(frame)) {
                Damage(t.at, "a stray bracket");
                Take();
                continue;
            }
            if (t.kind == Tok::LBrace || t.kind == Tok::LBracket) {
                // A value where a key belongs: a next record whose list this object should have
                // ended before (as indented as this object or less), or a value that lost its key.
                if (t.line != frame.line && t.lineIndent <= indent) {
                    mark(t.at, "an object without its end");
                    break;
                }
                mark(t.at, "a value without its key");
                Value(depth);
                continue;
            }
            // A key. One as indented as the object's own line belongs to an outer object.
            if (t.line != frame.line && t.column <= indent) {
                mark(t.at, "an object without its end");
                break;
            }
            Token key = Take();
            if (key.broken)
                mark(key.at, "a key without its end");
            if (Peek().kind == Tok::Colon) {
                Take();
            } else {
                mark(Peek().at, "a key without its colon");
            }
            const Tok next = Peek().kind;
            if (next == Tok::Comma || next == Tok::RBrace || next == Tok::End) {
                mark(Peek().at, "a key without its value");
                continue;
            }
            Json value = Value(depth);
            if (!key.broken)
                object[key.text] = std::move(value);
        }
        if (damaged)
            object[std::string(kDamagedMark)] = true;
        return object;
    }

    Json Array(int depth, const Token& opener) {
        Json array = Json::array();
        for (;;) {
            const Token& t = Peek();
            if (t.kind == Tok::End) {
                Damage(t.at, "the text ends inside a list");
                break;
            }
            if (t.kind == Tok::Comma) {
                Take();
                continue;
            }
            if (t.kind == Tok::Colon) {
                Damage(t.at, "a colon in a list");
                Take();
                continue;
            }
            if (t.kind == Tok::RBrace || t.kind == Tok::RBracket) {
                const bool matching = t.kind == Tok::RBracket;
                const Closer whose = Whose(opener);
                if (whose == Closer::Stray) {
                    Damage(t.at, "a stray bracket");
                    Take();
                    continue;
                }
                if (!matching || whose == Closer::Outer)
                    Damage(t.at, whose == Closer::Outer ? "a list without its end"
                                                        : "a bracket of the wrong kind");
                if (whose == Closer::Mine)
                    Take();
                break;
            }
            if (t.kind == Tok::String && Peek(1).kind == Tok::Colon) {
                // A key in a list: its object lost its opening brace, or, as indented as the
                // list's own line, the list lost its end and the key is the outer object's.
                if (t.line != opener.line && t.column <= opener.lineIndent) {
                    Damage(t.at, "a list without its end");
                    break;
                }
                Damage(t.at, "an object without its start");
                Token first = t;
                array.push_back(Object(depth, first, true));
                continue;
            }
            array.push_back(Value(depth));
        }
        return array;
    }

    std::string_view text_;
    int maxDepth_;
    TolerantJson& out_;
    std::size_t pos_ = 0;
    std::size_t line_ = 0;
    std::size_t lineStart_ = 0;
    std::deque<Token> ahead_;
    std::size_t indentOf_ = 0;
    bool indentKnown_ = false;
    std::size_t lineIndent_ = 0;
};

}  // namespace

TolerantJson ReadJsonTolerantly(std::string_view text, int maxDepth) {
    TolerantJson out;
    Parser parser(text, maxDepth, out);
    out.value = parser.Document();
    return out;
}

int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit)
                    return deepest;
            }
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace tessel
