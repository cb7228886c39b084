/*
 * Breaks styled runs into lines and places a quad for each visible glyph in a box whose y axis
 * points up. Measure turns the runs into items with advances, splits those into lines and leaves
 * the totals in the scratch. LayoutTextInto calls it once for a fixed size, or repeatedly to
 * search for an automatic one, then places glyphs from what the last call left. The scale used for
 * placement must therefore be the one last measured, and the runs must not change in between,
 * since items refer to them by index.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine {

namespace {

using Item = TextLayoutScratch::Item;
using Line = TextLayoutScratch::Line;
using Trial = TextLayoutScratch;

// Lines wrap only at these two; a no-break space or a hyphen holds its word together.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Lays out one trial at `scale`, which multiplies each run's own size: runs of 20 and 40 at scale
// 0.5 measure as 10 and 20. The previous trial's contents are discarded first.
void Measure(Font& font, const std::vector<TextRun>& runs, float scale, const TextLayoutSettings& s,
             const Rect& box, Trial& t) {
    t.items.clear();
    t.lines.clear();
    t.width = 0.0f;
    t.height = 0.0f;
    t.fits = true;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const std::string& text = runs[r].text;
        float size = runs[r].style.size * scale;
        bool bold = runs[r].style.bold;
        // The loop has no step of its own; NextCodepoint moves i past what it read.
        for (std::size_t i = 0; i < text.size();) {
            char32_t cp = NextCodepoint(text, i);
            // Dropped so that "\r\n" breaks the line once and "\r" never becomes a glyph.
            if (cp == U'\r')
                continue;
            float advance = cp == U'\n' ? 0.0f : font.GetGlyph(cp, bold).advance * size;
            // Kerning applies only inside a run, as neighbours in different runs may differ in
            // size or face.
            if (!t.items.empty() && t.items.back().run == r && cp != U'\n')
                advance += font.Kerning(t.items.back().cp, cp, bold) * size;
            t.items.push_back({cp, r, advance});
        }
    }
    // Lines.
    const int n = static_cast<int>(t.items.size());
    Line line;
    float x = 0.0f;
    int lastBreak = -1;  // index of the last space in the line
    // Ends the line before item `end` and starts the next at `next`. An item between the two, the
    // newline or the space broken at, belongs to neither line. Trailing spaces don't count in the
    // width, so they don't shift centred or right-aligned text.
    auto close = [&](int end, int next) {
        line.end = end;
        float w = 0.0f, trimmed = 0.0f;
        for (int k = line.begin; k < end; ++k) {
            w += t.items[k].advance;
            if (!IsSpace(t.items[k].cp))
                trimmed = w;
        }
        line.width = trimmed;
        t.lines.push_back(line);
        line = Line{};
        line.begin = next;
        x = 0.0f;
        lastBreak = -1;
        for (int k = next; k < end; ++k)
            x += t.items[k].advance;
    };
    for (int i = 0; i < n; ++i) {
        const Item& it = t.items[i];
        if (it.cp == U'\n') {
            close(i, i + 1);
            continue;
        }
        // The tolerance keeps rounding from wrapping text that just fits. Spaces may run past the
        // edge, and a line's first item never wraps, which would leave an empty line above it.
        if (s.wordWrap && !IsSpace(it.cp) && x + it.advance > box.width + 1e-3f && i > line.begin) {
            // With a box 50 wide and every advance 10, "abc def" overflows at "e" (50 + 10). The
            // line closes at the space with width 30, and "d" moves down, so x restarts at 10.
            if (lastBreak >= line.begin) {
                int next = lastBreak + 1;
                close(lastBreak, next);
                // Re-measure what moved down.
                x = 0.0f;
                for (int k = next; k < i; ++k)
                    x += t.items[k].advance;
            } else {
                close(i, i);
            }
        }
        if (IsSpace(it.cp))
            lastBreak = i;
        x += it.advance;
    }
    // Closes the last line even when it has no items, so empty text still counts as one line and a
    // final newline adds an empty one.
    close(n, n);

    float height = 0.0f;
    for (std::size_t li = 0; li < t.lines.size(); ++li) {
        const Line& l = t.lines[li];
        float size = 0.0f;
        for (int k = l.begin; k < l.end; ++k)
            size = std::max(size, runs[t.items[k].run].style.size * scale);
        // A line without items takes the base size, so blank lines keep their height.
        if (size == 0.0f)
            size = s.fontSize * scale;
        // Same steps as the placement below: line advances, then the last line's full height.
        height += li + 1 < t.lines.size() ? size * font.lineHeight() * s.lineSpacing
                                          : size * (font.ascender() - font.descender());
        t.width = std::max(t.width, l.width);
    }
    t.height = height;
    t.fits = t.height <= box.height + 1e-3f && (t.width <= box.width + 1e-3f);
}

}  // namespace

TextLayoutResult LayoutText(Font& font, const std::vector<TextRun>& runs,
                            const TextLayoutSettings& s, const Rect& box) {
    TextLayoutResult out;
    TextLayoutScratch scratch;
    LayoutTextInto(font, runs, s, box, out, scratch);
    return out;
}

void LayoutTextInto(Font& font, const std::vector<TextRun>& runs, const TextLayoutSettings& s,
                    const Rect& box, TextLayoutResult& out, TextLayoutScratch& trial) {
    // Scales are sizes divided by this, so a font size of zero or less is replaced to keep the
    // division defined.
    float base = s.fontSize > 0.0f ? s.fontSize : 1.0f;
    float scale = 1.0f;
    if (s.autoSize) {
        // Accepts limits given in reverse order and keeps the search at 0.5 or above.
        float lo = std::max(0.5f, std::min(s.fontSizeMin, s.fontSizeMax));
        float hi = std::max(lo, s.fontSizeMax);
        // The largest size is tried first, so text that fits there needs no search.
        Measure(font, runs, hi / base, s, box, trial);
        scale = hi / base;
        if (!trial.fits) {
            float best = lo;
            // Halves the range, moving lo up to a size that fits and hi down to one that doesn't.
            // From 10 to 72 it takes 8 steps to come within 0.25. If no trial fits, the lower
            // limit is used and `fits` reports how that turned out.
            for (int step = 0; step < 12 && hi - lo > 0.25f; ++step) {
                float mid = (lo + hi) * 0.5f;
                Measure(font, runs, mid / base, s, box, trial);
                if (trial.fits) {
                    best = lo = mid;
                } else {
                    hi = mid;
                }
            }
            // Rounds down to a quarter, 23.87 to 23.75; the maximum below stops a lower limit of
            // 10.1 from becoming 10.
            best = std::floor(best * 4.0f) / 4.0f;
            scale = std::max(best, std::min(s.fontSizeMin, s.fontSizeMax)) / base;
            // The scratch still holds the last trial, which may have been another size, so the
            // chosen one is measured again.
            Measure(font, runs, scale, s, box, trial);
        }
    } else {
        Measure(font, runs, scale, s, box, trial);
    }

    out.glyphs.clear();
    out.fontSize = base * scale;
    out.width = trial.width;
    out.height = trial.height;
    out.lineCount = static_cast<int>(trial.lines.size());
    out.fits = trial.fits;

    // Relies on the order of TextAnchor: MiddleRight is 5, giving column 2 and row 1.
    int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = row == 0   ? box.yMax()
                : row == 1 ? box.center().y + trial.height * 0.5f
                           : box.yMin() + trial.height;
    float y = top;
    for (std::size_t li = 0; li < trial.lines.size(); ++li) {
        const Line& l = trial.lines[li];
        // Must pick the line's size as Measure does, or the block would no longer match the height
        // used for `top`.
        float size = 0.0f;
        for (int k = l.begin; k < l.end; ++k)
            size = std::max(size, runs[trial.items[k].run].style.size * scale);
        if (size == 0.0f)
            size = out.fontSize;
        float baseline = y - size * font.ascender();
        float x = column == 0   ? box.xMin()
                  : column == 1 ? box.center().x - l.width * 0.5f
                                : box.xMax() - l.width;
        for (int k = l.begin; k < l.end; ++k) {
            const Item& it = trial.items[k];
            const TextStyle& style = runs[it.run].style;
            float gs = style.size * scale;
            const Font::Glyph& g = font.GetGlyph(it.cp, style.bold);
            // An item's advance includes its kerning, so subtracting the plain advance leaves the
            // kerning alone. With a plain advance of 10 and kerning of -1, the glyph is drawn 1
            // further left and the pen then moves by 9.
            float penX =
                x + (k > l.begin && trial.items[k - 1].run == it.run ? it.advance - g.advance * gs
                                                                     : 0.0f);
            // A glyph that isn't drawn still moves the pen below.
            if (g.visible && gs > 0.0f) {
                LaidGlyph lg;
                lg.quad = {penX + g.plane.x * gs, baseline + g.plane.y * gs, g.plane.width * gs,
                           g.plane.height * gs};
                lg.uv = g.uv;
                lg.color = style.color;
                lg.bold = style.bold;
                lg.italic = style.italic;
                out.glyphs.push_back(lg);
            }
            x += it.advance;
        }
        y -= size * font.lineHeight() * s.lineSpacing;
    }
}

}  // namespace engine
