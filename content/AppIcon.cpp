#include "content/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "content/Logo.h"
#include "engine/render/Texture2D.h"

namespace content {

namespace {

struct Rgb {
    float r, g, b;
};

// The sky behind the emblem, lighter at the top.
constexpr Rgb kSkyTop{0.55f, 0.82f, 0.93f};
constexpr Rgb kSkyBottom{0.33f, 0.66f, 0.85f};
// The emblem's share of the icon's side: inside the middle 80 % a launcher may keep.
constexpr float kEmblemShare = 0.7f;

// Colour and coverage of one point of the icon's background, in units where the icon spans
// -1..1.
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
    float t = (1.0f - y) * 0.5f;  // 0 at the top
    Sample s{
        {kSkyTop.r + (kSkyBottom.r - kSkyTop.r) * t, kSkyTop.g + (kSkyBottom.g - kSkyTop.g) * t,
         kSkyTop.b + (kSkyBottom.b - kSkyTop.b) * t},
        1.0f};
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
    // The logo's emblem over the middle.
    const int emblemSize = std::max(1, static_cast<int>(std::lround(kEmblemShare * size)));
    std::unique_ptr<engine::Texture2D> emblem = PaintEmblem(emblemSize);
    const int offset = (size - emblemSize) / 2;
    for (int y = 0; y < emblemSize; ++y) {
        for (int x = 0; x < emblemSize; ++x) {
            engine::Color top = emblem->GetPixel(x, y);
            if (top.a <= 0.0f)
                continue;
            engine::Color under = texture->GetPixel(x + offset, y + offset);
            float a = top.a + under.a * (1.0f - top.a);
            auto mix = [&](float t, float u) {
                return a > 0.0f ? (t * top.a + u * under.a * (1.0f - top.a)) / a : 0.0f;
            };
            texture->SetPixel(
                x + offset, y + offset,
                engine::Color(mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a));
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace content
