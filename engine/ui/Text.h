#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A label: text in a font, laid out in its rect. Sizes are in the rect's units: canvas units
// on a screen-space canvas (1080x1920 reference), local units for a label in the world (give the
// object a small scale, such as 0.01, to make a size of 36 about a third of a world unit tall).
// Rich text tags (see ParseRichText) work unless richText is false. Bold uses the bold face;
// italic slants the glyphs; faceDilate (-1..1) thins or thickens every glyph; an outline keeps
// labels readable over busy backgrounds.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool wordWrap = true;
    bool autoSize = false;
    float fontSizeMin = 10.0f;
    float fontSizeMax = 72.0f;
    bool bold = false;
    bool italic = false;
    float faceDilate = 0.0f;
    // An outline around every glyph, drawn under it: width 0 (none) to 1 (thick).
    float outlineWidth = 0.0f;
    Color outlineColor = Color::black();

    // The font; Font::Default() unless set.
    Font* font() const;
    void SetFont(Font* font) { font_ = font; }

    // The laid-out glyphs for the current text, size and rect (recomputed when one changed).
    const TextLayoutResult& layout();
    // The size drawn at (differs from fontSize when autoSize).
    float fontSizeUsed() { return layout().fontSize; }
    float preferredWidth() { return layout().width; }
    float preferredHeight() { return layout().height; }
    int lineCount() { return layout().lineCount; }

protected:
    const Texture2D* fontAtlas() const override;
    void PopulateMesh(UIMeshWriter& writer, Color tint) override;

private:
    // What the layout was made from (with the text, kept apart so that checking it copies nothing).
    struct Key {
        float fontSize, lineSpacing, fontSizeMin, fontSizeMax;
        TextAnchor alignment;
        bool richText, wordWrap, autoSize, bold, italic;
        Rect box;
        const Font* font;
        Color color;
        bool operator==(const Key&) const = default;
    };

    std::string text_;
    Ref<Font> font_;
    Key key_{};
    std::string keyText_;
    bool hasLayout_ = false;
    TextLayoutResult layout_;
    // Kept for the next layout: a label counting up lays out every frame.
    std::vector<TextRun> runs_;
    TextLayoutScratch scratch_;
};

}  // namespace engine
