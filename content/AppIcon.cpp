#include "content/AppIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace content {

namespace {

struct Rgb {
    float r, g, b;
};

// The sky behind the emblem, lighter at the top.
constexpr Rgb kSkyTop{0.55f, 0.82f, 0.93f};
constexpr Rgb kSkyBottom{0.33f, 0.66f, 0.85f};
// The six triangles of the emblem, clockwise from the top right.
constexpr std::array<Rgb, 6> kTriangles = {{{0.98f, 0.80f, 0.22f},
                                            {0.55f, 0.80f, 0.30f},
                                            {0.30f, 0.65f, 0.35f},
                                            {0.95f, 0.55f, 0.25f},
                                            {0.90f, 0.35f, 0.35f},
                                            {0.98f, 0.65f, 0.30f}}};
constexpr Rgb kOutline{0.16f, 0.22f, 0.20f};
constexpr float kPi = 3.14159265f;

// Colour and coverage of one point of the icon, in units where the icon spans -1..1.
struct Sample {
    Rgb colour{0, 0, 0};
    float alpha = 0.0f;
};

Sample At(float x, float y) {
    // The rounded square, corners of a fifth of the side.
    const float corner = 0.4f;
    float qx = std::max(std::fabs(x) - (1.0f - corner), 0.0f);
    float qy = std::max(std::fabs(y) - (1.0f - corner), 0.0f);
    if (qx * qx + qy * qy > corner * corner)
        return {};
    float t = (y + 1.0f) * 0.5f;  // 0 at the top
    Sample s{
        {kSkyTop.r + (kSkyBottom.r - kSkyTop.r) * t, kSkyTop.g + (kSkyBottom.g - kSkyTop.g) * t,
         kSkyTop.b + (kSkyBottom.b - kSkyTop.b) * t},
        1.0f};
    // The hexagon of triangles, pointy at the top, inside the safe middle of the icon.
    const float radius = 0.62f;
    float r = std::sqrt(x * x + y * y);
    float angle = std::atan2(x, -y);  // 0 at the top, clockwise
    if (angle < 0.0f)
        angle += 2.0f * kPi;
    int sector = std::min(5, static_cast<int>(angle / (kPi / 3.0f)));
    float within = angle - static_cast<float>(sector) * (kPi / 3.0f) - kPi / 6.0f;
    float edge = radius * std::cos(kPi / 6.0f) / std::cos(within);  // hexagon edge distance
    const float outline = 0.05f;
    if (r <= edge + outline) {
        bool inside = r <= edge;
        // Thin dark lines between the triangles: the distance to the nearest spoke.
        float fromSpoke = r * std::sin(kPi / 6.0f - std::fabs(within));
        if (!inside || fromSpoke < outline * 0.35f) {
            s.colour = kOutline;
        } else {
            Rgb c = kTriangles[static_cast<std::size_t>(sector)];
            // A gloss on the upper half of each triangle.
            float shade = 1.0f + 0.12f * (-y / radius);
            s.colour = {std::min(1.0f, c.r * shade), std::min(1.0f, c.g * shade),
                        std::min(1.0f, c.b * shade)};
        }
    }
    return s;
}

}  // namespace

std::unique_ptr<engine::Texture2D> PaintAppIcon(int size) {
    size = std::max(size, 1);
    auto texture = std::make_unique<engine::Texture2D>(size, size);
    constexpr int kSub = 4;  // 4x4 samples a pixel for smooth edges
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    float x = ((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSub) /
                               static_cast<float>(size)) *
                                  2.0f -
                              1.0f;
                    // Texture rows go from the bottom up; y here grows downwards.
                    float y =
                        1.0f - ((static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSub) /
                                static_cast<float>(size)) *
                                   2.0f;
                    Sample s = At(x, y);
                    r += s.colour.r * s.alpha;
                    g += s.colour.g * s.alpha;
                    b += s.colour.b * s.alpha;
                    a += s.alpha;
                }
            }
            float n = static_cast<float>(kSub * kSub);
            engine::Color c =
                a > 0.0f ? engine::Color(r / a, g / a, b / a, a / n) : engine::Color(0, 0, 0, 0);
            texture->SetPixel(px, py, c);
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace content
