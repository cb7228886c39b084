/*
 * Draws the interface icons in code instead of loading pictures. Each shape is a function giving
 * the signed distance from a point to the icon's outline; parts are joined with min, and cut out
 * by taking max with a negated distance. GetShellIcon first asks the current World for a finished
 * sprite, and only on a miss picks the function, rasterises it into a texture and registers both,
 * so an icon is drawn once per World. The pixels are white with the shape in alpha, which leaves
 * the colour to whoever shows the icon.
 */
#include "content/ShellIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace content {

namespace {

constexpr int kSize = 128;
// Lookup and registration must use the same folder, or each request would draw the icon again.
constexpr const char* kFolder = "ShellIcons";
constexpr float kPi = 3.14159265f;

// A point in icon units, with y growing upwards: ArrowUp has its tip at y 0.72.
struct P {
    float x, y;
};

// Signed distances in icon units (the icon spans -1..1); negative inside.
float Circle(P p, P c, float r) {
    return std::hypot(p.x - c.x, p.y - c.y) - r;
}

// A line from a to b with round ends, `r` thick on each side.
float Capsule(P p, P a, P b, float r) {
    float bx = b.x - a.x, by = b.y - a.y;
    // How far along a to b the nearest point lies, clamped so that beyond the ends the distance is
    // to the end itself. For a (0,0), b (1,0) and p (2,0) it is 2, clamped to 1. The squared
    // length is the divisor, so a and b must differ.
    float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return std::hypot(p.x - a.x - bx * t, p.y - a.y - by * t) - r;
}

float Box(P p, P c, float hw, float hh, float round) {
    // Works on a box shrunk by `round` and takes `round` off the result, so the outer half sizes
    // stay hw and hh. `round` should not exceed either. At the centre of a 0.17 by 0.24 box with
    // round 0.05, dx is -0.12 and dy -0.19, giving -0.12 - 0.05 = -0.17, the depth below the
    // nearest side.
    float dx = std::fabs(p.x - c.x) - hw + round;
    float dy = std::fabs(p.y - c.y) - hh + round;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) -
           round;
}

// A convex polygon given counter-clockwise.
float Polygon(P p, const std::vector<P>& corners) {
    float d = -1e9f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        P a = corners[i];
        P b = corners[(i + 1) % corners.size()];
        float ex = b.x - a.x, ey = b.y - a.y;
        float length = std::hypot(ex, ey);
        // Distance to the edge's line, positive on its right. With counter-clockwise corners the
        // inside is left of every edge, so the largest value is negative only there. Clockwise
        // corners would turn that round, and two equal neighbouring corners would divide by zero.
        d = std::max(d, ((p.x - a.x) * ey - (p.y - a.y) * ex) / length);
    }
    return d;
}

// Part of a ring of radius r around c, `width` thick, within `halfAngle` of the +x direction.
float Arc(P p, P c, float r, float width, float halfAngle) {
    // `width` counts on each side of r: radius 0.36 with width 0.07 covers 0.29 to 0.43.
    float ring = std::fabs(Circle(p, c, r)) - width;
    float angle = std::fabs(std::atan2(p.y - c.y, p.x - c.x));
    // The angle past the end, times r, is a length along the ring, so it can be compared with the
    // ring distance.
    float outside = (angle - halfAngle) * r;
    return std::max(ring, outside);
}

float Gear(P p) {
    float d = Circle(p, {0, 0}, 0.6f);
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4.0f;
        // Teeth start inside the 0.6 disc so that no gap shows, and their round ends reach 0.8 +
        // 0.14 = 0.94. Inwards they stop at 0.36, short of the 0.25 hole.
        P in{0.5f * std::cos(a), 0.5f * std::sin(a)};
        P out{0.8f * std::cos(a), 0.8f * std::sin(a)};
        d = std::min(d, Capsule(p, in, out, 0.14f));
    }
    return std::max(d, -Circle(p, {0, 0}, 0.25f));
}

float Speaker(P p) {
    float d = Box(p, {-0.55f, 0.0f}, 0.17f, 0.24f, 0.05f);
    d = std::min(d, Polygon(p, {{-0.45f, -0.24f}, {0.0f, -0.62f}, {0.0f, 0.62f}, {-0.45f, 0.24f}}));
    d = std::min(d, Arc(p, {0.0f, 0.0f}, 0.36f, 0.07f, 0.8f));
    d = std::min(d, Arc(p, {0.0f, 0.0f}, 0.66f, 0.07f, 0.85f));
    return d;
}

float Note(P p) {
    float d = Circle(p, {-0.42f, -0.5f}, 0.22f);
    d = std::min(d, Circle(p, {0.42f, -0.36f}, 0.22f));
    // Each stem starts level with the centre of its note head and ends inside the slanted beam, so
    // the parts overlap. The left one runs from -0.5 to 0.66, where the beam covers about 0.51 to
    // 0.73.
    d = std::min(d, Box(p, {-0.24f, 0.08f}, 0.06f, 0.58f, 0.0f));
    d = std::min(d, Box(p, {0.6f, 0.22f}, 0.06f, 0.58f, 0.0f));
    d = std::min(d, Polygon(p, {{-0.3f, 0.5f}, {0.66f, 0.64f}, {0.66f, 0.86f}, {-0.3f, 0.72f}}));
    return d;
}

float Vibrate(P p) {
    float body = Box(p, {0, 0}, 0.36f, 0.7f, 0.12f);
    // Cuts the screen out of the body. It sits 0.03 above the middle, leaving a frame of 0.21 at
    // the bottom and 0.15 at the top.
    float d = std::max(body, -Box(p, {0, 0.03f}, 0.22f, 0.52f, 0.04f));
    for (float side : {-1.0f, 1.0f}) {
        d = std::min(d, Capsule(p, {side * 0.58f, -0.36f}, {side * 0.74f, -0.12f}, 0.07f));
        d = std::min(d, Capsule(p, {side * 0.74f, -0.12f}, {side * 0.58f, 0.12f}, 0.07f));
        d = std::min(d, Capsule(p, {side * 0.58f, 0.12f}, {side * 0.74f, 0.36f}, 0.07f));
    }
    return d;
}

float Close(P p) {
    return std::min(Capsule(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.13f),
                    Capsule(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.13f));
}

float Star(P p) {
    // Five points: the distance to the nearest of ten triangles fanned from the centre.
    std::vector<P> corners;
    for (int i = 0; i < 10; ++i) {
        // Starting at a quarter turn puts the first tip straight up. Even corners are tips and odd
        // ones notches, and they run counter-clockwise, as Polygon needs for each triangle of the
        // fan.
        float a = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        float r = i % 2 == 0 ? 0.9f : 0.4f;
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    float d = 1e9f;
    for (int i = 0; i < 10; ++i)
        d = std::min(d, Polygon(p, {{0, 0}, corners[i], corners[(i + 1) % 10]}));
    return d;
}

// A triangle in either winding.
float Triangle(P p, P a, P b, P c) {
    // Twice the signed area, positive when a, b, c run counter-clockwise. Otherwise b and c are
    // swapped to give Polygon the order it needs.
    float winding = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return winding > 0.0f ? Polygon(p, {a, b, c}) : Polygon(p, {a, c, b});
}

float ArrowUp(P p) {
    float d = Triangle(p, {-0.62f, 0.02f}, {0.62f, 0.02f}, {0.0f, 0.72f});
    // The shaft's top is at 0.06 and the head's base at 0.02, so the two overlap.
    return std::min(d, Box(p, {0.0f, -0.36f}, 0.24f, 0.42f, 0.06f));
}

float Bolt(P p) {
    // Two slanted wedges meeting at a step in the middle.
    float d = Triangle(p, {0.26f, 0.86f}, {-0.46f, -0.06f}, {0.14f, 0.02f});
    // The first wedge with every coordinate negated, which is a half turn about the centre. The
    // thin slab below joins the two across the step.
    d = std::min(d, Triangle(p, {-0.26f, -0.86f}, {0.46f, 0.06f}, {-0.14f, -0.02f}));
    return std::min(
        d, Polygon(p, {{-0.46f, -0.06f}, {0.46f, -0.06f}, {0.46f, 0.06f}, {-0.46f, 0.06f}}));
}

float Stretch(P p) {
    float d = Box(p, {0.0f, 0.0f}, 0.5f, 0.12f, 0.0f);
    d = std::min(d, Triangle(p, {-0.9f, 0.0f}, {-0.42f, -0.42f}, {-0.42f, 0.42f}));
    return std::min(d, Triangle(p, {0.9f, 0.0f}, {0.42f, 0.42f}, {0.42f, -0.42f}));
}

float Exclaim(P p) {
    float d = Capsule(p, {0.0f, -0.02f}, {0.0f, 0.6f}, 0.17f);
    // The dot's top is at -0.38 and the stroke's round end at -0.19, which keeps a gap of 0.19
    // between them.
    return std::min(d, Circle(p, {0.0f, -0.56f}, 0.18f));
}

float Play(P p) {
    // Subtracting from a distance moves the edges outwards, here the left one from -0.42 to -0.48.
    return Triangle(p, {-0.42f, -0.62f}, {0.66f, 0.0f}, {-0.42f, 0.62f}) - 0.06f;
}

// A stack of coins and one standing coin in front.
float Coins(P p) {
    float d = 1e9f;
    for (int i = 0; i < 3; ++i) {
        // Centres at -0.62, -0.35 and -0.08; coins 0.2 high leave gaps of 0.07, which keep the
        // stack readable.
        float y = -0.62f + 0.27f * static_cast<float>(i);
        d = std::min(d, Box(p, {-0.3f, y}, 0.42f, 0.1f, 0.1f));
    }
    float face = Circle(p, {0.32f, 0.22f}, 0.46f);
    float mark = std::min(Box(p, {0.32f, 0.22f}, 0.07f, 0.24f, 0.03f),
                          Box(p, {0.32f, 0.22f}, 0.2f, 0.07f, 0.03f));
    return std::min(d, std::max(face, -mark));
}

// A crescent moon with a small star.
float Moon(P p) {
    // A disc with a second disc bitten out of its upper right. The small dot lies wholly inside
    // the bite, so it stays apart from the crescent.
    float crescent = std::max(Circle(p, {-0.08f, 0.0f}, 0.68f), -Circle(p, {0.26f, 0.22f}, 0.56f));
    return std::min(crescent, Circle(p, {0.5f, 0.5f}, 0.12f));
}

// A single triangle piece pointing up, its corners softened.
float TrianglePiece(P p) {
    return Triangle(p, {-0.72f, -0.5f}, {0.72f, -0.5f}, {0.0f, 0.75f}) - 0.06f;
}

// A rubbish bin: lid, handle and a body with grooves.
float Bin(P p) {
    float body = Polygon(p, {{-0.46f, 0.32f}, {-0.36f, -0.78f}, {0.36f, -0.78f}, {0.46f, 0.32f}});
    // The grooves run from -0.62 to 0.14, inside the body's -0.78 to 0.32, so they are closed at
    // both ends.
    for (float x : {-0.18f, 0.0f, 0.18f})
        body = std::max(body, -Box(p, {x, -0.24f}, 0.035f, 0.38f, 0.02f));
    float lid = Box(p, {0.0f, 0.46f}, 0.6f, 0.08f, 0.04f);
    float handle = Box(p, {0.0f, 0.62f}, 0.18f, 0.08f, 0.04f);
    return std::min({body, lid, handle});
}

std::function<float(P)> ShapeOf(ShellIcon icon) {
    switch (icon) {
        case ShellIcon::Gear:
            return Gear;
        case ShellIcon::Speaker:
            return Speaker;
        case ShellIcon::Note:
            return Note;
        case ShellIcon::Vibrate:
            return Vibrate;
        case ShellIcon::Close:
            return Close;
        case ShellIcon::ArrowUp:
            return ArrowUp;
        case ShellIcon::Bolt:
            return Bolt;
        case ShellIcon::Stretch:
            return Stretch;
        case ShellIcon::Exclaim:
            return Exclaim;
        case ShellIcon::Play:
            return Play;
        case ShellIcon::Coins:
            return Coins;
        case ShellIcon::Moon:
            return Moon;
        case ShellIcon::TrianglePiece:
            return TrianglePiece;
        case ShellIcon::Bin:
            return Bin;
        // Star is also the answer for a value without a case, so a new icon that is not added here
        // shows up as a star.
        case ShellIcon::Star:
            break;
    }
    return Star;
}

// Rasterised with a one-pixel soft edge.
std::unique_ptr<engine::Texture2D> Draw(const std::function<float(P)>& shape) {
    auto texture = std::make_unique<engine::Texture2D>(kSize, kSize);
    float pixel = 2.0f / kSize;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres: at 128 pixels x runs from about -0.992 to 0.992, evenly
            // about the middle.
            P p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                (static_cast<float>(y) + 0.5f) * pixel - 1.0f};
            // A distance of 0 gives half coverage, half a pixel inside gives 1 and half a pixel
            // outside gives 0.
            float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
            texture->SetPixel(x, y, engine::Color(1.0f, 1.0f, 1.0f, coverage));
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace

engine::Sprite* GetShellIcon(ShellIcon icon) {
    engine::World& world = engine::World::Current();
    std::string name = "Icon" + std::to_string(static_cast<int>(icon));
    // The cast gives null both for a missing asset and for one that is not a sprite; either way
    // the icon is drawn below.
    if (auto* known = dynamic_cast<engine::Sprite*>(world.LoadAsset(kFolder, name)))
        return known;
    std::unique_ptr<engine::Texture2D> texture = Draw(ShapeOf(icon));
    std::unique_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(texture.get(), engine::Rect(0, 0, kSize, kSize));
    // Taken before the move, after which the local pointer is empty. The caller gets a plain
    // pointer and must not delete it.
    engine::Sprite* result = sprite.get();
    // The texture is registered too because the sprite was made from a raw pointer to it, and it
    // would otherwise be destroyed on return. Its suffix keeps it apart from the sprite's name.
    world.RegisterAsset(kFolder, name + "Texture", std::move(texture));
    world.RegisterAsset(kFolder, name, std::move(sprite));
    return result;
}

}  // namespace content
