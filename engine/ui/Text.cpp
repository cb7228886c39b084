/*
 * Turns a label's string into glyph quads for the interface mesh. layout() compares its inputs
 * with a stored key and the last text, and only on a difference builds the runs again and has
 * LayoutTextInto place them. PopulateMesh walks that stored result and works out colour, thickness
 * and slant as it writes the vertices, so changing a tint, an outline or the dilation needs no new
 * layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/DynamicGeometry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Negative components keep this mark from equalling a colour whose channels lie in 0..1.
constexpr Color kUntagged{-1.0f, -1.0f, -1.0f, -1.0f};
}  // namespace

Font* Text::font() const {
    Font* f = font_.get();
    return f != nullptr ? f : Font::Default();
}

const Texture2D* Text::fontAtlas() const {
    Font* f = font();
    return f != nullptr ? f->atlas() : nullptr;
}

const TextLayoutResult& Text::layout() {
    Font* f = font();
    // Anything that affects line breaks or placement must be in this key, or a change to it leaves
    // the old layout in use. The values follow the order of Key's members. The colour is a
    // constant because tint plays no part in layout.
    Key key{fontSize,
            lineSpacing,
            fontSizeMin,
            fontSizeMax,
            alignment,
            richText,
            wordWrap,
            autoSize,
            bold,
            italic,
            rectTransform()->rect(),
            f,
            Color::white()};
    if (hasLayout_ && key == key_ && text_ == keyText_)
        return layout_;
    key_ = key;
    keyText_ = text_;
    hasLayout_ = true;
    if (f == nullptr) {
        layout_ = TextLayoutResult{};
        return layout_;
    }
    // Colours are applied at drawing time: untagged runs carry a mark instead of a colour.
    TextStyle base{fontSize, kUntagged, bold, italic};
    if (!richText || text_.find('<') == std::string::npos) {
        // No tags: the whole text is one run (none when empty), as the parser would give.
        runs_.resize(text_.empty() ? 0 : 1);
        if (!text_.empty()) {
            runs_[0].text.assign(text_);
            runs_[0].style = base;
        }
    } else {
        runs_ = ParseRichText(text_, base, richText);
    }
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    settings.alignment = alignment;
    settings.lineSpacing = lineSpacing;
    settings.wordWrap = wordWrap;
    settings.autoSize = autoSize;
    settings.fontSizeMin = fontSizeMin;
    settings.fontSizeMax = fontSizeMax;
    LayoutTextInto(*f, runs_, settings, key.box, layout_, scratch_);
    return layout_;
}

void Text::PopulateMesh(UIMeshWriter& writer, Color tint) {
    // Also guards the use of font() below, which can be null when there is no default font either.
    if (text_.empty() || font() == nullptr)
        return;
    const TextLayoutResult& result = layout();
    bool synthBold = !font()->hasBoldFace();
    // Outlines first, all of them, so that no outline covers a neighbouring glyph.
    for (int pass = outlineWidth > 0.0f ? 0 : 1; pass < 2; ++pass) {
        for (const LaidGlyph& g : result.glyphs) {
            // A colour tag replaces the text's colour; alpha and state tint still apply.
            Color c = g.color == kUntagged
                          ? tint
                          : Color(g.color.r * stateTint().r, g.color.g * stateTint().g,
                                  g.color.b * stateTint().b, g.color.a * tint.a);
            // With faceDilate 1, a synthetic bold and an outline of width 1 this comes to 0.25 +
            // 0.08 + 0.3 = 0.63, which the clamp below cuts to 0.45. The byte is centred on 0.5,
            // so thinning goes below it and thickening above.
            float dilate = faceDilate * 0.25f + (g.bold && synthBold ? 0.08f : 0.0f);
            if (pass == 0) {
                dilate += Mathf::Clamp01(outlineWidth) * 0.3f;
                c = Color(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * tint.a);
            }
            std::uint8_t d = UnitToByte(0.5f + Mathf::Clamp(dilate, -0.5f, 0.45f));
            // Only the two upper corners move, so a quad 10 high leans 2 to the right while its
            // bottom edge stays put.
            float slant = g.italic ? g.quad.height * 0.2f : 0.0f;
            const Rect& q = g.quad;
            std::uint32_t a =
                writer.Vertex({q.xMin(), q.yMin()}, {g.uv.xMin(), g.uv.yMin()}, c, 255, d);
            std::uint32_t b =
                writer.Vertex({q.xMin() + slant, q.yMax()}, {g.uv.xMin(), g.uv.yMax()}, c, 255, d);
            std::uint32_t e =
                writer.Vertex({q.xMax() + slant, q.yMax()}, {g.uv.xMax(), g.uv.yMax()}, c, 255, d);
            std::uint32_t f =
                writer.Vertex({q.xMax(), q.yMin()}, {g.uv.xMax(), g.uv.yMin()}, c, 255, d);
            writer.Quad(a, b, e, f);
        }
    }
}

}  // namespace engine
