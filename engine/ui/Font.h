#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A TrueType font (a regular face and optionally a bold one) whose glyphs are drawn from a
// distance-field atlas, sharp at every size. Glyphs are rendered into the atlas on first use.
// Metrics are in units of the font size: a glyph of size 40 is 40 times its `plane`.
class Font : public Object {
public:
    struct Glyph {
        float advance = 0.0f;
        Rect plane;  // quad relative to the pen on the baseline, y up
        Rect uv;     // in the atlas
        bool visible = false;
    };

    // nullptr with `error` set when the regular face cannot be read. An empty `boldPath` makes
    // bold text thicken the regular glyphs.
    [[nodiscard]] static std::unique_ptr<Font> Load(const std::string& regularPath,
                                                    const std::string& boldPath,
                                                    std::string* error);
    // DejaVu Sans from the system fonts (fonts-dejavu-core), loaded once; nullptr (logged once)
    // when it is not installed. TESSEL_FONT_DIR overrides the folder.
    static Font* Default();

    ~Font() override;

    const Glyph& GetGlyph(char32_t codepoint, bool bold);
    float Kerning(char32_t left, char32_t right, bool bold);
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative
    float lineHeight() const { return lineHeight_; }
    bool hasBoldFace() const { return boldFace_ != nullptr; }
    Texture2D* atlas() const { return atlas_.get(); }

private:
    Font() = default;
    bool Rasterize(char32_t codepoint, bool bold, Glyph* glyph);

    void* regularFace_ = nullptr;
    void* boldFace_ = nullptr;
    std::unique_ptr<Texture2D> atlas_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    float ascender_ = 0.8f;
    float descender_ = -0.2f;
    float lineHeight_ = 1.2f;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

// Decodes one UTF-8 code point at `i`, moving `i` past it (U+FFFD for a broken sequence).
char32_t NextCodepoint(const std::string& text, std::size_t& i);

}  // namespace engine
