#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

// Where text sits in its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutSettings {
    float fontSize = 36.0f;  // the size the runs were parsed at
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;  // times the font's line height
    bool wordWrap = true;
    // Picks the largest size in [fontSizeMin, fontSizeMax] at which the text fits the box;
    // sizes set by tags scale along.
    bool autoSize = false;
    float fontSizeMin = 10.0f;
    float fontSizeMax = 72.0f;
};

struct LaidGlyph {
    Rect quad;  // in the box's space
    Rect uv;
    Color color;
    bool bold = false;
    bool italic = false;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    float fontSize = 0.0f;  // the size used
    float width = 0.0f;     // of the widest line
    float height = 0.0f;    // from the first line's top to the last line's bottom
    int lineCount = 0;
    bool fits = true;
};

// Breaks the runs into lines (at spaces when wrapping, inside a word only when it is wider than
// the box; always at "\n") and places every glyph in `box`.
TextLayoutResult LayoutText(Font& font, const std::vector<TextRun>& runs,
                            const TextLayoutSettings& settings, const Rect& box);

// What laying out works in, kept by a caller that lays out text again and again (a label whose
// text changes every frame) so that it needs no new memory once it has seen its longest text.
struct TextLayoutScratch {
    struct Item {
        char32_t cp;
        int run;
        float advance;  // at the trial size, kerning with the previous item included
    };
    struct Line {
        int begin = 0;
        int end = 0;  // items [begin, end), trailing spaces excluded from `width`
        float width = 0.0f;
    };
    std::vector<Item> items;
    std::vector<Line> lines;
    float width = 0.0f;
    float height = 0.0f;
    bool fits = true;
};

// LayoutText into `out`, reusing its memory and the scratch's.
void LayoutTextInto(Font& font, const std::vector<TextRun>& runs,
                    const TextLayoutSettings& settings, const Rect& box, TextLayoutResult& out,
                    TextLayoutScratch& scratch);

}  // namespace engine
