/*
 * Loads a regular and an optional bold face through FreeType and serves glyphs as signed distance
 * fields packed into one growing atlas texture. GetGlyph looks in a cache and calls Rasterize on a
 * miss, which renders the glyph, finds room on the current shelf and records where it went.
 * Metrics are divided by the pixel size the glyphs are rendered at, so they are in em units and a
 * caller multiplies them by its font size. NextCodepoint supplies the code points by decoding
 * UTF-8.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Platform.h"

namespace engine {

namespace {

constexpr int kBasePixels = 48;  // glyphs are rendered at this size
constexpr int kSpread = 6;       // distance field reach, pixels
constexpr int kAtlasSize = 1024;

// Started once, on first use, and shared by the fonts. If FreeType fails to start, the null result
// is kept and each later OpenFace fails as well.
FT_Library SharedLibrary() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            return static_cast<FT_Library>(nullptr);
        FT_Int spread = kSpread;
        // The distance field reach belongs to the library's renderer, so it is set here, before a
        // glyph is rendered.
        FT_Property_Set(lib, "sdf", "spread", &spread);
        return lib;
    }();
    return library;
}

FT_Face OpenFace(const std::string& path, std::string* error) {
    FT_Library lib = SharedLibrary();
    if (lib == nullptr) {
        if (error != nullptr)
            *error = "the font library cannot start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        if (error != nullptr)
            *error = "cannot read the font " + path;
        return nullptr;
    }
    // A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, kBasePixels);
    return face;
}

}  // namespace

// Decodes the code point at i and moves i past it. Bad input gives U+FFFD and still advances by at
// least one byte, so a loop over the string ends.
char32_t NextCodepoint(const std::string& s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // A stray continuation byte, an invalid lead byte or a sequence cut off by the end of the
    // string uses up one byte.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // Strips the length bits from the lead byte. For C3 A9, extra is 1 and the mask 0x1F, leaving
    // 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Stops at the offending byte without consuming it, so it is decoded next as a
            // possible start.
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

std::unique_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath,
                                 std::string* error) {
    std::unique_ptr<Font> font(new Font());
    FT_Face regular = OpenFace(regularPath, error);
    if (regular == nullptr)
        return nullptr;
    font->regularFace_ = regular;
    // A bold face that cannot be opened is no error: boldFace_ stays null and bold text uses the
    // regular face.
    if (!boldPath.empty())
        font->boldFace_ = OpenFace(boldPath, nullptr);
    const FT_Size_Metrics& m = regular->size->metrics;
    // FreeType gives these in 1/64 pixel: 2880 is 45 pixels, or 0.9375 em at 48 pixels.
    font->ascender_ = static_cast<float>(m.ascender) / 64.0f / kBasePixels;
    font->descender_ = static_cast<float>(m.descender) / 64.0f / kBasePixels;
    font->lineHeight_ = static_cast<float>(m.height) / 64.0f / kBasePixels;
    font->atlas_ = std::make_unique<Texture2D>(kAtlasSize, kAtlasSize, TextureFormat::Alpha8);
    font->atlas_->SetName("FontAtlas");
    font->SetName(std::filesystem::path(regularPath).stem().string());
    return font;
}

// Loads once. A failure is logged once and remembered, so later calls return null without trying
// again.
Font* Font::Default() {
    static std::unique_ptr<Font> font = [] {
        std::string dir = platform::FontFolder();
        if (const char* env = std::getenv("TESSEL_FONT_DIR"); env != nullptr && env[0] != '\0')
            dir = env;
        std::string error;
        auto loaded = Load(dir + "/DejaVuSans.ttf", dir + "/DejaVuSans-Bold.ttf", &error);
        if (!loaded)
            Debug::LogError("no text can be shown: " + error +
                            " (install the fonts-dejavu-core package)");
        return loaded;
    }();
    return font.get();
}

Font::~Font() {
    if (regularFace_ != nullptr)
        FT_Done_Face(static_cast<FT_Face>(regularFace_));
    if (boldFace_ != nullptr)
        FT_Done_Face(static_cast<FT_Face>(boldFace_));
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, bool bold) {
    bool useBold = bold && boldFace_ != nullptr;
    // The lowest bit holds the face actually used, so without a bold face both styles share one
    // cache entry.
    std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 1) | (useBold ? 1u : 0u);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end())
        return it->second;
    Glyph glyph;
    // A character the face lacks is shown as a question mark, and the copy is cached under its own
    // key, so the lookup is not repeated. The test against '?' stops endless recursion when that
    // is missing too.
    if (!Rasterize(codepoint, useBold, &glyph) && codepoint != U'?')
        glyph = GetGlyph(U'?', bold);
    return glyphs_[key] = glyph;
}

// An adjustment in em units for the pair, 0 when the face has no kerning data. The face is chosen
// as in GetGlyph.
float Font::Kerning(char32_t left, char32_t right, bool bold) {
    FT_Face face = static_cast<FT_Face>(bold && boldFace_ != nullptr ? boldFace_ : regularFace_);
    if (!FT_HAS_KERNING(face))
        return 0.0f;
    FT_Vector k{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_DEFAULT, &k);
    return static_cast<float>(k.x) / 64.0f / kBasePixels;
}

// Returns false only when there is no glyph to load. One that loads but yields no bitmap returns
// true with its advance set, so it takes up space without being drawn.
bool Font::Rasterize(char32_t codepoint, bool bold, Glyph* glyph) {
    FT_Face face = static_cast<FT_Face>(bold ? boldFace_ : regularFace_);
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (index == 0 && codepoint != U' ')
        return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
        return false;
    glyph->advance = static_cast<float>(face->glyph->advance.x) / 64.0f / kBasePixels;
    if (face->glyph->outline.n_points == 0)
        return true;  // blank (space)
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0)
        return true;
    const FT_Bitmap& bm = face->glyph->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w == 0 || h == 0)
        return true;
    // Starts a new shelf when the row is full: at x 1000 a glyph 30 wide needs 1031 of 1024
    // pixels. The added 1s leave an empty pixel between neighbours.
    if (shelfX_ + w + 1 > atlas_->width()) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > atlas_->height()) {
        // Taller atlas: the glyphs keep their pixels, their normalized heights shrink.
        float oldHeight = static_cast<float>(atlas_->height());
        atlas_->Resize(atlas_->width(), atlas_->height() * 2);
        float k = oldHeight / static_cast<float>(atlas_->height());
        // Doubling 1024 to 2048 gives k = 0.5. The glyph in progress is not in the map yet; its uv
        // is computed below from the new height.
        for (auto& [key, g] : glyphs_) {
            g.uv.y *= k;
            g.uv.height *= k;
        }
    }
    // Rows from the bottom up in the atlas; FreeType's go top down.
    auto& pixels = atlas_->pixels();
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which can differ from the width.
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        int ay = shelfY_ + (h - 1 - y);
        std::copy_n(src, w,
                    pixels.begin() + static_cast<std::ptrdiff_t>(ay) * atlas_->width() + shelfX_);
    }
    atlas_->Apply();
    float aw = static_cast<float>(atlas_->width()), ah = static_cast<float>(atlas_->height());
    glyph->uv = {static_cast<float>(shelfX_) / aw, static_cast<float>(shelfY_) / ah,
                 static_cast<float>(w) / aw, static_cast<float>(h) / ah};
    // The quad relative to the pen position on the baseline, including the distance field's
    // border. bitmap_top is the upper edge, so subtracting h gives the lower one: top 41 and
    // height 47 give -6 pixels, or -0.125 em.
    glyph->plane = {static_cast<float>(face->glyph->bitmap_left) / kBasePixels,
                    static_cast<float>(face->glyph->bitmap_top - h) / kBasePixels,
                    static_cast<float>(w) / kBasePixels, static_cast<float>(h) / kBasePixels};
    glyph->visible = true;
    shelfX_ += w + 1;
    // The tallest glyph so far decides where the next shelf starts.
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

}  // namespace engine
