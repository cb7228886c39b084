/*
 * Parses marked-up text into styled runs in one pass from left to right. ParseRichText keeps a
 * stack of sizes, a stack of colours and counters for bold and italic; each piece of text between
 * tags takes the style these give at that moment. The helpers read tag values and report failure
 * by their return value, and a tag whose value cannot be read is put back into the output as
 * ordinary text. ParseColorText serves the colour tag and can also be called on its own.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be in lower case, because ParseColorText lowers its input before comparing.
constexpr NamedColor kNamed[] = {
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"green", {0, 0.5019608f, 0, 1}},
    {"orange", {1, 0.5019608f, 0, 1}},
    {"purple", {0.627451f, 0.1254902f, 0.9411765f, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"grey", {0.5019608f, 0.5019608f, 0.5019608f, 1}},
    {"gray", {0.5019608f, 0.5019608f, 0.5019608f, 1}},
    {"brown", {0.6470588f, 0.1647059f, 0.1647059f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"navy", {0, 0, 0.5019608f, 1}},
    {"darkblue", {0, 0, 0.627451f, 1}},
    {"lightblue", {0.6784314f, 0.8470588f, 0.9019608f, 1}},
    {"maroon", {0.5019608f, 0, 0, 1}},
    {"olive", {0.5019608f, 0.5019608f, 0, 1}},
    {"silver", {0.7529412f, 0.7529412f, 0.7529412f, 1}},
    {"teal", {0, 0.5019608f, 0.5019608f, 1}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which bytes above 127 become where char is signed.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    // Only a matching pair is removed, and the length test keeps a lone quote from counting as
    // both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseNumber(std::string_view v, float* out) {
    // Without this test an empty string would pass as 0, since strtof would stop at the start,
    // which is also the end.
    if (v.empty())
        return false;
    std::string s(v);
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    // The whole string must be consumed, so "12x" fails and does not read as 12.
    if (end != s.c_str() + s.size())
        return false;
    *out = f;
    return true;
}

// Size value of a <size=...> tag against the enclosing size.
bool ParseSize(std::string_view v, float enclosing, float* out) {
    v = Unquote(v);
    // "40px" is read as 40, while a bare "px" is left alone and fails as a number.
    if (v.size() > 2 && v.substr(v.size() - 2) == "px")
        v.remove_suffix(2);
    // A percentage scales the enclosing size: "50%" inside 36 gives 18.
    if (!v.empty() && v.back() == '%') {
        float pct;
        if (!ParseNumber(v.substr(0, v.size() - 1), &pct))
            return false;
        *out = enclosing * pct / 100.0f;
        return true;
    }
    float n;
    // A sign makes the value an offset: "-10" inside 36 gives 26, and "-50" stops at 0.
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        if (!ParseNumber(v.substr(1), &n))
            return false;
        *out = v.front() == '+' ? enclosing + n : enclosing - n;
        if (*out < 0.0f)
            *out = 0.0f;
        return true;
    }
    if (!ParseNumber(v, &n) || n < 0.0f)
        return false;
    *out = n;
    return true;
}

std::string Lower(std::string_view v) {
    std::string s(v);
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool ParseColorText(std::string_view text, Color* out) {
    text = Unquote(text);
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        int n = static_cast<int>(hex.size());
        if (n != 3 && n != 4 && n != 6 && n != 8)
            return false;
        int digits[8];
        for (int i = 0; i < n; ++i)
            if ((digits[i] = HexDigit(hex[i])) < 0)
                return false;
        // Alpha starts at 1, so the forms with three or six digits come out opaque.
        float c[4] = {1, 1, 1, 1};
        // In the short forms each digit stands for itself doubled, which is what times 17 does: 8
        // becomes 136, the same as hex 88. So "#f80" gives 255, 136 and 0 before the division by
        // 255.
        if (n <= 4) {
            for (int i = 0; i < n; ++i)
                c[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        } else {
            for (int i = 0; i < n / 2; ++i)
                c[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        }
        *out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    std::string name = Lower(text);
    for (const NamedColor& named : kNamed) {
        if (named.name == name) {
            *out = named.color;
            return true;
        }
    }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool richText) {
    std::vector<TextRun> runs;
    // Sizes are stored already resolved, so closing a tag simply uncovers the size beneath it. Two
    // nested "50%" tags inside 40 push 20 and then 10.
    std::vector<float> sizes;
    std::vector<Color> colors;
    // Counters let bold and italic tags nest: after two opening tags, one closing tag leaves the
    // style on.
    int bold = 0, italic = 0;
    auto current = [&] {
        TextStyle s = base;
        if (!sizes.empty())
            s.size = sizes.back();
        if (!colors.empty())
            s.color = colors.back();
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        return s;
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty())
            return;
        TextStyle s = current();
        // Text joins the previous run when the style is equal, so a tag pair with nothing inside,
        // or an unknown tag kept as text, does not split a run.
        if (!runs.empty() && runs.back().style == s)
            runs.back().text.append(piece);
        else
            runs.push_back({std::string(piece), s});
    };
    if (!richText) {
        append(text);
        return runs;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        // Searching by byte works on UTF-8, because the bytes of multibyte characters never equal
        // an ASCII bracket.
        std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, open - i));
        std::size_t close = text.find('>', open + 1);
        // With no closing bracket left, everything from here on is literal text.
        if (close == std::string_view::npos) {
            append(text.substr(open));
            break;
        }
        std::string_view tag = text.substr(open + 1, close - open - 1);
        std::string_view name = tag;
        std::string_view value;
        // A tag without an equals sign leaves the value empty. The tests below depend on it: a
        // size or colour tag needs a value, and a closing tag must not have one.
        if (std::size_t eq = tag.find('='); eq != std::string_view::npos) {
            name = tag.substr(0, eq);
            value = tag.substr(eq + 1);
        }
        std::string lname = Lower(name);
        bool known = true;
        if (lname == "b" && value.empty()) {
            ++bold;
        } else if (lname == "/b" && value.empty()) {
            if (bold > 0)
                --bold;
        } else if (lname == "i" && value.empty()) {
            ++italic;
        } else if (lname == "/i" && value.empty()) {
            if (italic > 0)
                --italic;
        } else if (lname == "size" && !value.empty()) {
            float size;
            // The enclosing size is the one in force now, before this tag is pushed.
            known = ParseSize(value, current().size, &size);
            if (known)
                sizes.push_back(size);
        } else if (lname == "/size" && value.empty()) {
            if (!sizes.empty())
                sizes.pop_back();
        } else if (lname == "color" && !value.empty()) {
            Color c;
            known = ParseColorText(value, &c);
            if (known)
                colors.push_back(c);
        } else if (lname == "/color" && value.empty()) {
            if (!colors.empty())
                colors.pop_back();
        } else {
            known = false;
        }
        // The tag goes back with its brackets, in the current style. A closing tag with nothing
        // open counts as known, so it vanishes.
        if (!known)
            append(text.substr(open, close - open + 1));
        i = close + 1;
    }
    return runs;
}

}  // namespace engine
