/*
 * Paints the game's logo and its hexagon emblem in code, at whatever pixel size is asked for.
 * Letters are strokes and the hexagon is a polygon, placed once in a shared layout; the painter
 * then measures each pixel's signed distance to these shapes and turns it into soft-edged
 * coverage. A request runs through the pixel cache to the painter, and the result is copied into a
 * new texture. LogoSprite goes a step further and keeps its sprite and texture as assets of the
 * world.
 */
#include "content/Logo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace content {

namespace {

using engine::Color;

constexpr float kPi = 3.14159265f;

// Logo units: the capital letters of "TESSEL" are one unit tall, the y axis points up.
constexpr float kStroke = 0.15f;           // half the thickness of a letter's stroke
constexpr float kOutline = 0.10f;          // the dark rim around letters and hexagon
constexpr float kLetterGap = 0.42f;        // between the boxes of two letters
constexpr float kSecondWordScale = 0.78f;  // "ISLES" is a little smaller
constexpr float kLineGap = 0.42f;
constexpr float kHexRadius = 0.62f;
constexpr float kHexGap = 0.035f;  // dark seams between the triangles
constexpr float kShine = 0.065f;   // the glossy band along the top edges
constexpr float kTilt = 3.5f;      // degrees each letter leans, alternately
// Right and down, in logo units; the y axis points up, hence the minus.
const std::array<float, 2> kShadow = {0.05f, -0.11f};

const Color kInk{0.20f, 0.12f, 0.08f, 1.0f};
const Color kShadowColour{0.0f, 0.0f, 0.0f, 0.30f};
// The top and bottom colours of a word are blended by height between its baseline and its cap
// height.
const Color kTesselTop{1.00f, 0.88f, 0.28f, 1.0f};
const Color kTesselBottom{0.99f, 0.55f, 0.13f, 1.0f};
const Color kIslesTop{0.62f, 0.92f, 0.36f, 1.0f};
const Color kIslesBottom{0.20f, 0.66f, 0.30f, 1.0f};
// Entry k colours the triangle between corners k and k + 1. Corner 0 is the top and the order is
// counter-clockwise, so wheat lies at the upper left and cabbage at the upper right.
const std::array<Color, 6> kHexColours = {{
    {1.00f, 0.80f, 0.20f, 1.0f},  // wheat
    {1.00f, 0.55f, 0.16f, 1.0f},  // carrot
    {0.93f, 0.30f, 0.30f, 1.0f},  // tomato
    {0.64f, 0.46f, 0.88f, 1.0f},  // lavender
    {0.30f, 0.64f, 0.96f, 1.0f},  // the sea
    {0.36f, 0.78f, 0.30f, 1.0f},  // cabbage
}};

struct P {
    float x, y;
};

P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}

// Each letter is a few strokes, each stroke a line through points, in a box one unit tall and
// `width` wide with its baseline at y = 0.
struct LetterShape {
    float width;
    std::vector<std::vector<P>> strokes;
};

// Half an ellipse-like bowl of the S, from angle `from` to `to` (degrees) round `centre`.
std::vector<P> Bowl(P centre, float rx, float ry, float from, float to, int steps) {
    std::vector<P> points;
    // Both ends are included, so 14 steps give 15 points; steps must be above 0. With `to` below
    // `from` the bowl runs clockwise.
    for (int i = 0; i <= steps; ++i) {
        float a =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
        points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return points;
}

// Widths and points describe the centre lines of the strokes; the thickness is added only when
// distances are measured. A letter without a case becomes a blank half a unit wide.
LetterShape Letter(char c) {
    switch (c) {
        case 'T':
            return {0.78f, {{{0.0f, 1.0f}, {0.78f, 1.0f}}, {{0.39f, 1.0f}, {0.39f, 0.0f}}}};
        case 'E':
            return {0.64f,
                    {{{0.64f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.64f, 0.0f}},
                     {{0.0f, 0.5f}, {0.50f, 0.5f}}}};
        case 'L':
            return {0.60f, {{{0.0f, 1.0f}, {0.0f, 0.0f}, {0.60f, 0.0f}}}};
        case 'I':
            // A single upright line has no width of its own; what shows is the stroke's thickness.
            return {0.0f, {{{0.0f, 1.0f}, {0.0f, 0.0f}}}};
        case 'S': {
            // The upper bowl opens to the right, the lower to the left; they meet in the middle.
            std::vector<P> line = Bowl({0.35f, 0.75f}, 0.35f, 0.25f, 20.0f, 270.0f, 14);
            std::vector<P> lower = Bowl({0.35f, 0.25f}, 0.35f, 0.25f, 90.0f, -160.0f, 14);
            // The upper bowl ends at (0.35, 0.5), where the lower one starts, so the lower bowl's
            // first point is dropped to avoid a segment of no length.
            line.insert(line.end(), lower.begin() + 1, lower.end());
            return {0.70f, {line}};
        }
        default:
            return {0.5f, {}};
    }
}

struct Segment {
    P a, b;
};

// One letter placed in the logo: its segments and the box around them.
struct Glyph {
    std::vector<Segment> segments;
    // Starts inside out, so the first point placed sets all four sides. The box holds centre lines
    // only, without stroke or rim.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // Kept for the colour blend, which needs to know how high a pixel lies within its letter.
    float baseline = 0.0f, capHeight = 1.0f;
    int word = 0;
};

struct Layout {
    std::vector<Glyph> glyphs;
    P hexCentre{0.0f, 0.0f};
    std::array<P, 6> hexCorners{};
    // The box of the whole picture, with rim, shadow and a small margin included.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

float WordWidth(const std::string& word) {
    float width = 0.0f;
    for (char c : word)
        width += Letter(c).width;
    // There is one gap fewer than letters, so the word must not be empty: size() is unsigned and
    // would wrap. TESSEL comes to 4.06 for the letters plus 5 * 0.42, or 6.16.
    return width + kLetterGap * static_cast<float>(word.size() - 1);
}

void PlaceWord(Layout& layout, const std::string& word, float scale, float baseline, int index,
               int tiltPhase) {
    // Centres the word on x = 0: TESSEL at scale 1 starts at -3.08.
    float x = -WordWidth(word) * scale * 0.5f;
    for (std::size_t i = 0; i < word.size(); ++i) {
        LetterShape shape = Letter(word[i]);
        // Even sums lean counter-clockwise, odd ones clockwise. The phase makes the two words
        // start with opposite leans.
        float tilt = ((static_cast<int>(i) + tiltPhase) % 2 == 0 ? kTilt : -kTilt) * kPi / 180.0f;
        // Each letter turns about the middle of its own box, before scaling, so leaning does not
        // shift it along the line.
        P pivot{shape.width * 0.5f, 0.5f};
        auto place = [&](P p) {
            P d = p - pivot;
            P turned{d.x * std::cos(tilt) - d.y * std::sin(tilt),
                     d.x * std::sin(tilt) + d.y * std::cos(tilt)};
            P local = turned + pivot;
            return P{x + local.x * scale, baseline + local.y * scale};
        };
        Glyph glyph;
        glyph.word = index;
        glyph.baseline = baseline;
        glyph.capHeight = scale;
        for (const std::vector<P>& stroke : shape.strokes) {
            for (std::size_t k = 0; k + 1 < stroke.size(); ++k) {
                Segment s{place(stroke[k]), place(stroke[k + 1])};
                glyph.segments.push_back(s);
                for (P p : {s.a, s.b}) {
                    glyph.minX = std::min(glyph.minX, p.x);
                    glyph.maxX = std::max(glyph.maxX, p.x);
                    glyph.minY = std::min(glyph.minY, p.y);
                    glyph.maxY = std::max(glyph.maxY, p.y);
                }
            }
        }
        layout.glyphs.push_back(glyph);
        // Advances by the upright width, which keeps the spacing in step with WordWidth whatever
        // the tilt.
        x += (shape.width + kLetterGap) * scale;
    }
}

const Layout& TheLayout() {
    // Built on the first call and then shared; glyph pointers into it stay valid because it never
    // changes afterwards.
    static const Layout layout = [] {
        Layout l;
        PlaceWord(l, "TESSEL", 1.0f, 0.0f, 0, 0);
        // The baseline is -0.42 - 0.78 = -1.20, which puts the tops of the upright letters at
        // -0.42, one line gap below the first word's baseline.
        PlaceWord(l, "ISLES", kSecondWordScale, -kLineGap - kSecondWordScale, 1, 1);
        // The centre lies at 1 + 0.15 + 0.10 + 0.16 + 0.62 = 2.03, so the lowest corner, at 1.41,
        // is 0.16 above the rim of an upright letter.
        l.hexCentre = {0.0f, 1.0f + kStroke + kOutline + 0.16f + kHexRadius};
        for (int k = 0; k < 6; ++k) {
            // Starting at the top and going counter-clockwise gives the corner order that Polygon
            // relies on for its sign.
            float a = (90.0f + 60.0f * static_cast<float>(k)) * kPi / 180.0f;
            l.hexCorners[static_cast<std::size_t>(k)] = {l.hexCentre.x + kHexRadius * std::cos(a),
                                                         l.hexCentre.y + kHexRadius * std::sin(a)};
        }
        float reach = kStroke + kOutline;
        l.minX = l.minY = 1e9f;
        l.maxX = l.maxY = -1e9f;
        for (const Glyph& g : l.glyphs) {
            l.minX = std::min(l.minX, g.minX - reach);
            l.maxX = std::max(l.maxX, g.maxX + reach);
            l.minY = std::min(l.minY, g.minY - reach);
            l.maxY = std::max(l.maxY, g.maxY + reach);
        }
        // minY needs no update here, as the hexagon sits above both words.
        for (P corner : l.hexCorners) {
            l.maxY = std::max(l.maxY, corner.y + kOutline);
            l.minX = std::min(l.minX, corner.x - kOutline);
            l.maxX = std::max(l.maxX, corner.x + kOutline);
        }
        // Room for the shadow and a little air.
        l.maxX += kShadow[0] + 0.05f;
        // The shadow's y is negative, so both terms push the bottom edge down, by 0.16 in all. The
        // left and top edges get only the margin, since the shadow falls away from them.
        l.minY += kShadow[1] - 0.05f;
        l.minX -= 0.05f;
        l.maxY += 0.05f;
        return l;
    }();
    return layout;
}

float SegmentDistance(P p, const Segment& s) {
    float bx = s.b.x - s.a.x, by = s.b.y - s.a.y;
    float length = bx * bx + by * by;
    // The position of the nearest point along the segment, held between its ends; this is what
    // rounds off the stroke ends. A segment of no length is treated as a point.
    float t = length > 0.0f
                  ? std::clamp(((p.x - s.a.x) * bx + (p.y - s.a.y) * by) / length, 0.0f, 1.0f)
                  : 0.0f;
    return std::hypot(p.x - s.a.x - bx * t, p.y - s.a.y - by * t);
}

// Signed distance to the letters (negative inside a stroke); `glyph` gets the nearest letter.
float LetterDistance(const Layout& layout, P p, const Glyph** glyph) {
    // Letters whose box is further off than this are skipped for speed, so the result is exact
    // only near the letters and stays 1e9 when none is close. A skipped letter is at least 0.45 -
    // 0.15 = 0.30 away, well beyond the 0.10 rim.
    const float reach = kStroke + kOutline + 0.2f;
    float best = 1e9f;
    for (const Glyph& g : layout.glyphs) {
        if (p.x < g.minX - reach || p.x > g.maxX + reach || p.y < g.minY - reach ||
            p.y > g.maxY + reach)
            continue;
        for (const Segment& s : g.segments) {
            float d = SegmentDistance(p, s) - kStroke;
            if (d < best) {
                best = d;
                if (glyph != nullptr)
                    *glyph = &g;
            }
        }
    }
    return best;
}

// A convex polygon given counter-clockwise; negative inside.
template <std::size_t N>
float Polygon(P p, const std::array<P, N>& corners) {
    // The largest distance to any edge line, each measured along the edge's outward normal.
    // Outside a corner this is less than the true distance, which keeps the corners of the rim
    // pointed instead of round. Neighbouring corners must differ, or the division by length fails.
    float d = -1e9f;
    for (std::size_t i = 0; i < N; ++i) {
        P a = corners[i];
        P b = corners[(i + 1) % N];
        float ex = b.x - a.x, ey = b.y - a.y;
        float length = std::hypot(ex, ey);
        d = std::max(d, ((p.x - a.x) * ey - (p.y - a.y) * ex) / length);
    }
    return d;
}

float HexDistance(const Layout& layout, P p) {
    return Polygon(p, layout.hexCorners);  // counter-clockwise from the top
}

// Signed distance to the k-th triangle of the hexagon and its colour.
float TriangleDistance(const Layout& layout, P p, std::size_t k) {
    std::array<P, 3> corners = {layout.hexCentre, layout.hexCorners[k],
                                layout.hexCorners[(k + 1) % 6]};
    // Adding the gap shrinks the triangle by 0.035 on every side, so two neighbours leave a seam
    // 0.07 wide where the ink below shows through.
    return Polygon(p, corners) + kHexGap;
}

Color Mix(Color a, Color b, float t) {
    // Strokes reach above the cap height and below the baseline; the clamp gives those parts the
    // plain end colours.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Premultiplied colour being built up from the back.
struct Layers {
    float r = 0, g = 0, b = 0, a = 0;
    void Over(Color c, float coverage) {
        // Takes a plain colour and multiplies it by its alpha here. Ink at half coverage over a
        // full shadow of 0.30 gives an alpha of 0.5 + 0.30 * 0.5 = 0.65.
        float alpha = c.a * coverage;
        r = c.r * alpha + r * (1.0f - alpha);
        g = c.g * alpha + g * (1.0f - alpha);
        b = c.b * alpha + b * (1.0f - alpha);
        a = alpha + a * (1.0f - alpha);
    }
};

struct Region {
    float minX, minY, maxX, maxY;
};

// Paints `region` of the logo (logo units) into a width x height picture, rows from the bottom.
std::vector<std::uint8_t> PaintPixels(int width, int height, Region region, bool lettersToo) {
    const Layout& layout = TheLayout();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    if (width <= 0 || height <= 0)
        return pixels;
    // The larger of the two scales fits the whole region in without stretching it. A region of 2 x
    // 1 units in 100 x 100 pixels uses 0.02 units per pixel, and the spare height is shared
    // equally above and below.
    float unitsPerPixel = std::max((region.maxX - region.minX) / static_cast<float>(width),
                                   (region.maxY - region.minY) / static_cast<float>(height));
    float originX =
        (region.minX + region.maxX) * 0.5f - unitsPerPixel * static_cast<float>(width) * 0.5f;
    float originY =
        (region.minY + region.maxY) * 0.5f - unitsPerPixel * static_cast<float>(height) * 0.5f;
    // Coverage is 1 from half a pixel inside the edge, 0.5 on it and 0 from half a pixel outside,
    // which smooths the edges at any size.
    auto cover = [unitsPerPixel](float d) {
        return std::clamp(0.5f - d / unitsPerPixel, 0.0f, 1.0f);
    };
    const P shadow{kShadow[0], kShadow[1]};
    const P shineShift{0.0f, kShine};

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            P p{originX + (static_cast<float>(x) + 0.5f) * unitsPerPixel,
                originY + (static_cast<float>(y) + 0.5f) * unitsPerPixel};
            const Glyph* glyph = nullptr;
            // Without letters the huge distance and the null glyph switch off every letter layer
            // below.
            float letters = lettersToo ? LetterDistance(layout, p, &glyph) : 1e9f;
            float hex = HexDistance(layout, p);
            // Measuring at p - shadow is the same as moving the shapes by the shadow's offset.
            float shadowed =
                std::min(lettersToo ? LetterDistance(layout, p - shadow, nullptr) : 1e9f,
                         HexDistance(layout, p - shadow));
            Layers paint;
            // Layers go from back to front: shadow, ink, fills, gloss. Subtracting kOutline grows
            // a shape by the rim, so the shadow is that of the rimmed logo.
            paint.Over(kShadowColour, cover(shadowed - kOutline));
            paint.Over(kInk, cover(std::min(letters, hex) - kOutline));
            // Further out the fill would have no coverage, so the extra distance measurement is
            // saved.
            if (glyph != nullptr && letters < unitsPerPixel) {
                float t = (p.y - glyph->baseline) / glyph->capHeight;
                Color fill = glyph->word == 0 ? Mix(kTesselBottom, kTesselTop, t)
                                              : Mix(kIslesBottom, kIslesTop, t);
                paint.Over(fill, cover(letters));
                // A glossy band just under the edges that face up.
                float above = LetterDistance(layout, p + shineShift, nullptr);
                // Gloss appears where the pixel is inside the letter but the point kShine above it
                // is not. The 0.02 holds the band slightly in from the edge.
                float shine = std::min(cover(letters + 0.02f), 1.0f - cover(above));
                paint.Over(Color(1.0f, 1.0f, 0.96f, 0.55f), shine);
            }
            if (hex < unitsPerPixel) {
                for (std::size_t k = 0; k < 6; ++k) {
                    float d = TriangleDistance(layout, p, k);
                    if (d > unitsPerPixel)
                        continue;
                    // Runs from 0 at the hexagon's bottom corner to 1 at its top, so the shading
                    // is continuous across the triangles.
                    float t = (p.y - layout.hexCentre.y) / kHexRadius * 0.5f + 0.5f;
                    Color light = Mix(kHexColours[k], Color::white(), 0.25f);
                    paint.Over(Mix(kHexColours[k], light, t), cover(d));
                    float above = TriangleDistance(layout, p + shineShift, k);
                    float shine = std::min(cover(d + 0.02f), 1.0f - cover(above));
                    paint.Over(Color(1.0f, 1.0f, 1.0f, 0.45f), shine);
                }
            }
            // Four bytes per pixel, in the order red, green, blue, alpha.
            std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            float alpha = paint.a;
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            // Turns the colour back from premultiplied to plain. A fully transparent pixel keeps
            // its zeros, which also avoids dividing by 0.
            if (alpha > 0.0f) {
                pixels[at] = byte(paint.r / alpha);
                pixels[at + 1] = byte(paint.g / alpha);
                pixels[at + 2] = byte(paint.b / alpha);
            }
            pixels[at + 3] = byte(alpha);
        }
    }
    return pixels;
}

std::unique_ptr<engine::Texture2D> ToTexture(int width, int height,
                                             const std::vector<std::uint8_t>& pixels) {
    // A texture has at least one pixel each way. A size raised to 1 no longer matches its empty
    // pixel list, and the copy below is skipped.
    auto texture = std::make_unique<engine::Texture2D>(std::max(width, 1), std::max(height, 1));
    if (texture->pixels().size() == pixels.size())
        texture->pixels() = pixels;
    texture->Apply();
    return texture;
}

// Painting takes a moment at screen size: each size is painted once per run.
const std::vector<std::uint8_t>& Cached(int width, int height, bool whole) {
    static std::map<std::pair<std::pair<int, int>, bool>, std::vector<std::uint8_t>> cache;
    // The flag belongs to the key because logo and emblem can be asked for at the same size.
    auto key = std::make_pair(std::make_pair(width, height), whole);
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    const Layout& layout = TheLayout();
    Region region{layout.minX, layout.minY, layout.maxX, layout.maxY};
    if (!whole) {
        // 0.62 + 0.10 + 0.08 = 0.80, so the emblem shows a square 1.6 units wide, moved down by
        // half the shadow's drop to balance the picture.
        float reach = kHexRadius + kOutline + 0.08f;
        region = {layout.hexCentre.x - reach, layout.hexCentre.y - reach + kShadow[1] * 0.5f,
                  layout.hexCentre.x + reach, layout.hexCentre.y + reach + kShadow[1] * 0.5f};
    }
    // Adding entries to a map does not move the others, so references returned earlier stay valid.
    return cache.emplace(key, PaintPixels(width, height, region, whole)).first->second;
}

}  // namespace

float LogoAspect() {
    const Layout& layout = TheLayout();
    return (layout.maxX - layout.minX) / (layout.maxY - layout.minY);
}

std::unique_ptr<engine::Texture2D> PaintLogo(int width, int height) {
    return ToTexture(width, height, Cached(width, height, true));
}

std::unique_ptr<engine::Texture2D> PaintEmblem(int size) {
    return ToTexture(size, size, Cached(size, size, false));
}

engine::Sprite* LogoSprite(int width) {
    engine::World& world = engine::World::Current();
    std::string name = "Logo" + std::to_string(width);
    // A missing asset, or one of another type, gives null here and the logo is painted afresh.
    if (auto* known = dynamic_cast<engine::Sprite*>(world.LoadAsset("Logo", name)))
        return known;
    int height =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / LogoAspect())));
    std::unique_ptr<engine::Texture2D> texture = PaintLogo(width, height);
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(
        texture.get(), engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    // Taken before the sprite is moved; the move hands over ownership but leaves the object where
    // it is.
    engine::Sprite* result = sprite.get();
    // The sprite was made from a plain pointer to the texture, so the world takes the texture too
    // and it outlives this call.
    world.RegisterAsset("Logo", name + "Texture", std::move(texture));
    world.RegisterAsset("Logo", name, std::move(sprite));
    return result;
}

}  // namespace content
