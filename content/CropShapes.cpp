/*
 * Builds the crop shapes of the plants out of balls, cones, stems and leaves. SculptCrop looks the
 * plant up in the plant table and calls the crop function its row names, which adds its parts to
 * the sculptor it is given. The sculptor carries the state: a colour set with SetColor applies to
 * the parts added after it, so the order of calls matters. Ripeness changes colours here, not
 * shapes, while Count and lowDetail decide how many parts are spent. Heights are measured from y =
 * 0 of the sculptor's current frame.
 */
#include "content/CropShapes.h"

#include <cmath>

#include "content/Palette.h"
#include "content/PlantKinds.h"
#include "engine/core/Quaternion.h"

namespace content {

using engine::Color;
using engine::Vector3;
using tessel::PoolType;

namespace {

constexpr float kPi = 3.14159265f;

// A point on a circle about the y axis: 0 degrees lies on +x and 90 on +z, so Around(90, 0.05,
// 0.08) is about (0, 0.08, 0.05). The shapes also use it for directions, where radius against
// height sets the slope: radius 1 with height 0.2 points outwards and about 11 degrees up.
Vector3 Around(float degrees, float radius, float height) {
    float r = degrees * kPi / 180.0f;
    return {std::cos(r) * radius, height, std::sin(r) * radius};
}

// Unripe crops get a pale green that keeps a small share of the ripe colour: pure red (1, 0, 0)
// gives (0.70, 0.78, 0.35). For channels from 0 to 1 green stays the largest, since red ends at
// 0.70 at most and green starts at 0.78.
Color Young(Color ripe, bool isRipe) {
    if (isRipe)
        return ripe;
    return {0.55f + ripe.r * 0.15f, 0.78f + ripe.g * 0.05f, 0.35f + ripe.b * 0.1f};
}

const Color kCapGreen{0.30f, 0.62f, 0.25f};
const Color kStalkBrown{0.45f, 0.33f, 0.20f};

}  // namespace

namespace crops {

void Wheat(PlantSculptor& p, PoolType kind, bool ripe) {
    // A sheaf: stalks gathered by a band in the middle, fanning out to golden ears on top.
    Color straw = ripe ? Color(0.93f, 0.78f, 0.36f) : Color(0.62f, 0.80f, 0.36f);
    Color ear = ripe ? Palette::CropColor(kind) : straw;
    const int stalks = p.Count(7, 4);
    for (int i = 0; i < stalks; ++i) {
        float a = 360.0f * static_cast<float>(i) / static_cast<float>(stalks) + 20.0f;
        Vector3 bottom = Around(a, 0.04f, 0.0f);
        Vector3 waist = Around(a, 0.014f, 0.11f);
        Vector3 top = Around(a, 0.065f, 0.25f + 0.015f * static_cast<float>(i % 3));
        p.SetColor(straw * 0.92f);
        p.Stem(bottom, waist, 0.009f);
        p.Stem(waist, top, 0.009f);
        p.SetColor(ear);
        Vector3 along = (top - waist).normalized();
        p.Frustum(top, along, 0.022f, 0.006f, 0.08f, 5);
    }
    p.SetColor(Color(0.78f, 0.36f, 0.22f));
    // The band runs from 0.095 to 0.125, centred on the waist at 0.11. Its radius of 0.03 covers
    // the stalks there, which reach at most 0.014 + 0.009 = 0.023.
    p.Frustum({0.0f, 0.095f, 0.0f}, Vector3::up(), 0.03f, 0.03f, 0.03f, 7);
}

void Corn(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Young(Palette::CropColor(kind), ripe));
    p.Ball({0.0f, 0.14f, 0.0f}, {0.055f, 0.14f, 0.055f}, 1);
    p.SetColor(kCapGreen);
    p.Leaf({0.0f, 0.0f, 0.0f}, {0.45f, 1.0f, -0.2f}, 0.24f, 0.07f, {0, 0, 1});
    p.Leaf({0.0f, 0.0f, 0.0f}, {-0.45f, 1.0f, -0.25f}, 0.22f, 0.07f, {0, 0, 1});
}

void Tomato(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Young(Palette::CropColor(kind), ripe));
    p.Ball({0.0f, 0.09f, 0.0f}, {0.1f, 0.085f, 0.1f}, 1);
    p.SetColor(kCapGreen);
    const int sepals = p.Count(5, 3);
    for (int i = 0; i < sepals; ++i)
        p.Leaf({0.0f, 0.17f, 0.0f},
               Around(360.0f * static_cast<float>(i) / static_cast<float>(sepals), 1.0f, 0.2f),
               0.06f, 0.03f);
    if (!p.lowDetail())
        p.Stem({0.0f, 0.17f, 0.0f}, {0.0f, 0.2f, 0.0f}, 0.008f);
}

void Carrot(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Young(Palette::CropColor(kind), ripe));
    p.Frustum({0.0f, 0.22f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.055f, 0.008f, 0.22f, 6);
    p.SetColor(Palette::kLeaf);
    for (int i = 0; i < 3; ++i)
        p.Leaf({0.0f, 0.22f, 0.0f}, Around(60.0f + 30.0f * static_cast<float>(i), 0.4f, 1.0f),
               0.12f, 0.05f, {0, 0, 1});
}

void Tulip(PlantSculptor& p, PoolType kind, bool ripe) {
    Color petal = ripe ? Palette::CropColor(kind) : Color(0.70f, 0.86f, 0.45f);
    p.SetColor(Palette::kStem);
    p.Stem({0.0f, 0.0f, 0.0f}, {0.0f, 0.16f, 0.0f}, 0.012f);
    p.SetColor(petal);
    p.Ball({0.0f, 0.2f, 0.0f}, {0.06f, 0.065f, 0.06f}, 1);
    for (int i = 0; i < 3; ++i)
        p.Leaf({0.0f, 0.16f, 0.0f}, Around(120.0f * static_cast<float>(i) + 90.0f, 0.3f, 1.0f),
               0.13f, 0.07f, Around(120.0f * static_cast<float>(i) + 90.0f, 1.0f, 0.0f));
}

void Pumpkin(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Young(Palette::CropColor(kind), ripe));
    const int lobes = p.Count(6, 3);
    for (int i = 0; i < lobes; ++i)
        p.Ball(Around(360.0f * static_cast<float>(i) / static_cast<float>(lobes), 0.05f, 0.08f),
               {0.06f, 0.08f, 0.06f}, 1);
    p.Ball({0.0f, 0.085f, 0.0f}, {0.085f, 0.085f, 0.085f}, 1);
    p.SetColor(kStalkBrown);
    p.Frustum({0.0f, 0.15f, 0.0f}, {0.2f, 1.0f, 0.0f}, 0.018f, 0.012f, 0.06f, 5);
}

void Sunflower(PlantSculptor& p, PoolType kind, bool ripe) {
    // The flower head, upright and facing the front.
    Color petal = ripe ? Palette::CropColor(kind) : Color(0.66f, 0.84f, 0.40f);
    Vector3 centre{0.0f, 0.13f, 0.0f};
    Vector3 face{0.0f, 0.3f, -1.0f};
    p.SetColor(petal);
    const int petals = p.Count(10, 8);
    for (int i = 0; i < petals; ++i) {
        float a = 360.0f / static_cast<float>(petals) * static_cast<float>(i);
        float r = a * kPi / 180.0f;
        // The z part keeps the petals in the plane of the flower: against face the dot product is
        // 0.3 sin - 0.3 sin = 0. A change to the tilt of face needs the same change to the 0.3
        // here.
        Vector3 dir{std::cos(r), std::sin(r), std::sin(r) * 0.3f};
        p.Leaf(centre, dir, 0.12f, 0.06f, face);
    }
    p.SetColor(ripe ? Color(0.45f, 0.28f, 0.14f) : Color(0.40f, 0.60f, 0.28f));
    p.Frustum(centre + Vector3{0.0f, -0.006f, 0.02f}, face, 0.06f, 0.05f, 0.03f, 8);
}

void PineApple(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Young(Palette::CropColor(kind), ripe));
    p.Ball({0.0f, 0.1f, 0.0f}, {0.07f, 0.1f, 0.07f}, 1);
    p.SetColor(ripe ? Color(0.80f, 0.52f, 0.14f) : Color(0.45f, 0.65f, 0.30f));
    // The 60 degree step belongs to the 6 asked for here; with a count of 0 the loop adds no
    // bumps. Centred at 0.066 on a body of radius 0.07, a bump of 0.014 sticks out by 0.01.
    for (int i = 0; i < p.Count(6, 0); ++i)
        p.Ball(Around(60.0f * static_cast<float>(i) + 30.0f, 0.066f, 0.1f), 0.014f, 0);
    p.SetColor(Palette::kLeafDark);
    const int crown = p.Count(6, 4);
    for (int i = 0; i < crown; ++i) {
        float a = 360.0f * static_cast<float>(i) / static_cast<float>(crown);
        p.Leaf({0.0f, 0.18f, 0.0f}, Around(a, 0.35f, 1.0f), 0.12f, 0.04f, Around(a, 1.0f, 0.0f));
    }
}

void Lavender(PlantSculptor& p, PoolType kind, bool ripe) {
    // A small bunch: spikes of flowers fanning out sideways from a bound stem.
    Color bloom = ripe ? Palette::CropColor(kind) : Color(0.62f, 0.78f, 0.55f);
    for (int i = 0; i < 3; ++i) {
        if (p.lowDetail() && i == 1)
            continue;  // from afar the two outer spikes make the bunch
        // The sideways lean runs -0.32, 0, 0.32. The vector is made unit length so that the
        // distances along it below are true lengths for all three spikes.
        Vector3 dir = Vector3{(static_cast<float>(i) - 1.0f) * 0.32f, 1.0f, 0.04f * i}.normalized();
        p.SetColor(Palette::kStem);
        p.Stem({0.0f, 0.0f, 0.0f}, dir * 0.12f, 0.01f);
        p.SetColor(bloom);
        // Both forms cover about the same stretch of the spike, so a switch of detail keeps the
        // outline: the cone spans 0.115 to 0.285, the four balls 0.114 to 0.277.
        if (p.lowDetail()) {
            // The flowers of a spike as one tapering cone.
            p.Frustum(dir * 0.115f, dir, 0.028f, 0.008f, 0.17f, 3);
            continue;
        }
        for (int k = 0; k < 4; ++k)
            p.Ball(dir * (0.14f + 0.04f * static_cast<float>(k)), 0.026f - 0.003f * k, 0);
    }
}

void EggPlant(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Young(Palette::CropColor(kind), ripe));
    p.Ball({0.0f, 0.07f, 0.0f}, {0.07f, 0.075f, 0.07f}, 1);
    p.Ball({0.0f, 0.15f, 0.0f}, {0.05f, 0.06f, 0.05f}, 1);
    p.SetColor(kCapGreen);
    const int sepals = p.Count(4, 2);
    for (int i = 0; i < sepals; ++i)
        p.Leaf({0.0f, 0.2f, 0.0f},
               Around(360.0f * static_cast<float>(i) / static_cast<float>(sepals), 1.0f, -0.7f),
               0.05f, 0.04f);
    if (!p.lowDetail())
        p.Stem({0.0f, 0.2f, 0.0f}, {0.0f, 0.25f, 0.0f}, 0.01f);
}

void Raspberry(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Young(Palette::CropColor(kind), ripe));
    if (p.lowDetail()) {
        // The berry as one rounded cone of its drupelets.
        p.Ball({0.0f, 0.08f, 0.0f}, {0.06f, 0.08f, 0.06f}, 0);
        return;
    }
    // Three rings narrow as they climb: radius 0.045, 0.035, 0.025 at heights 0.03, 0.075, 0.12.
    // The 30 degree turn per ring sets the balls of one ring over the gaps of the one below.
    for (int ring = 0; ring < 3; ++ring) {
        float h = 0.03f + 0.045f * static_cast<float>(ring);
        float r = 0.045f - 0.01f * static_cast<float>(ring);
        for (int i = 0; i < 6; ++i)
            p.Ball(Around(60.0f * static_cast<float>(i) + 30.0f * ring, r, h), 0.03f, 0);
    }
    p.Ball({0.0f, 0.14f, 0.0f}, 0.03f, 0);
    p.SetColor(kCapGreen);
    for (int i = 0; i < 4; ++i)
        p.Leaf({0.0f, 0.15f, 0.0f}, Around(90.0f * static_cast<float>(i), 1.0f, 0.3f), 0.05f,
               0.03f);
}

void DragonFruit(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Young(Palette::CropColor(kind), ripe));
    p.Ball({0.0f, 0.1f, 0.0f}, {0.085f, 0.1f, 0.085f}, 1);
    // Scales with green tips.
    for (int ring = 0; ring < p.Count(2, 1); ++ring) {
        for (int i = 0; i < 5; ++i) {
            float a = 72.0f * static_cast<float>(i) + 36.0f * ring;
            Vector3 at = Around(a, 0.075f, 0.07f + 0.07f * ring);
            // Set again on each pass, because the green tip of the previous scale may still be the
            // current colour.
            p.SetColor(Young(Palette::CropColor(kind), ripe));
            p.Leaf(at, Around(a, 0.8f, 1.0f), 0.06f, 0.04f, Around(a, 1.0f, 0.0f));
            if (p.lowDetail())
                continue;
            p.SetColor(Color(0.50f, 0.80f, 0.30f));
            p.Ball(at + Around(a, 0.8f, 1.0f).normalized() * 0.06f, 0.008f, 0);
        }
    }
}

void Strawberry(PlantSculptor& p, PoolType kind, bool ripe) {
    // A rounded shoulder narrowing to a point, dotted with seeds, under a leafy cap.
    p.SetColor(Young(Palette::CropColor(kind), ripe));
    if (p.lowDetail()) {
        // From afar the shoulder and the point are one berry.
        p.Berry({0.0f, 0.13f, 0.0f}, 0.072f, 0.055f, 0.125f);
    } else {
        p.Ball({0.0f, 0.13f, 0.0f}, {0.072f, 0.055f, 0.072f}, 1);
        p.Frustum({0.0f, 0.125f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.068f, 0.006f, 0.12f, 7);
    }
    p.SetColor(Color(1.0f, 0.92f, 0.55f));
    for (int i = 0; i < p.Count(8, 0); ++i) {
        float a = 45.0f * static_cast<float>(i) + 10.0f;
        // Odd seeds sit lower and closer in, following the taper: at height 0.06 the cone's radius
        // is about 0.034, so a seed at 0.036 lies on its skin.
        bool low = i % 2 == 1;
        p.Ball(Around(a, low ? 0.036f : 0.058f, low ? 0.06f : 0.11f), 0.008f, 0);
    }
    p.SetColor(kCapGreen);
    const int sepals = p.Count(5, 3);
    for (int i = 0; i < sepals; ++i)
        p.Leaf({0.0f, 0.18f, 0.0f},
               Around(360.0f * static_cast<float>(i) / static_cast<float>(sepals), 1.0f, 0.15f),
               0.065f, 0.038f);
    if (!p.lowDetail())
        p.Stem({0.0f, 0.18f, 0.0f}, {0.0f, 0.21f, 0.0f}, 0.007f);
}

void Cabbage(PlantSculptor& p, PoolType kind, bool ripe) {
    Color head = ripe ? Palette::CropColor(kind) : Color(0.60f, 0.80f, 0.45f);
    p.SetColor(head * 1.08f);
    p.Ball({0.0f, 0.1f, 0.0f}, {0.085f, 0.08f, 0.085f}, 1);
    p.SetColor(head * 0.85f);
    for (int i = 0; i < 5; ++i) {
        float a = 72.0f * static_cast<float>(i);
        p.Leaf(Around(a, 0.03f, 0.02f), Around(a, 1.0f, 0.9f), 0.15f, 0.13f,
               Around(a + 90.0f, 1.0f, 0.0f));
    }
}

void WaterMelon(PlantSculptor& p, PoolType kind, bool ripe) {
    // A striped ball: dark and light bands from pole to pole.
    Color dark = ripe ? Palette::CropColor(kind) : Color(0.45f, 0.72f, 0.35f);
    Color light = ripe ? Color(0.55f, 0.82f, 0.42f) : Color(0.65f, 0.85f, 0.50f);
    p.SetColor(light);
    p.Ball({0.0f, 0.09f, 0.0f}, {0.11f, 0.088f, 0.11f}, 1);
    p.SetColor(dark);
    // The frame is kept so that each stripe turns from it rather than from the stripe before, and
    // so that it can be put back afterwards.
    engine::Matrix4x4 frame = p.frame();
    const int stripes = p.Count(4, 2);
    for (int i = 0; i < stripes; ++i) {
        // A band looks the same after half a turn, so 180 degrees are shared out, not 360: four
        // stripes stand at 0, 45, 90 and 135.
        float yaw = 180.0f * static_cast<float>(i) / static_cast<float>(stripes);
        p.SetFrame(frame * engine::Matrix4x4::TRS({0.0f, 0.09f, 0.0f},
                                                  engine::Quaternion::Euler(0.0f, yaw, 0.0f),
                                                  Vector3::one()));
        // Slightly larger than the melon, 0.115 against 0.11, and thin in z, so just its rim shows
        // as a stripe.
        p.Ball(Vector3::zero(), {0.115f, 0.092f, 0.022f}, 1);
    }
    // Must come before the stalk, which would otherwise be placed in the last stripe's turned and
    // raised frame. The caller also gets its own frame back.
    p.SetFrame(frame);
    p.SetColor(kStalkBrown);
    p.Stem({0.0f, 0.17f, 0.0f}, {0.02f, 0.2f, 0.0f}, 0.01f);
}

}  // namespace crops

// A plant without a row in the table adds nothing. The row's crop function is called directly, so
// a row needs one set.
void SculptCrop(PlantSculptor& p, PoolType plant, bool ripe) {
    if (const PlantKind* kind = FindPlantKind(plant))
        kind->crop(p, plant, ripe);
}

}  // namespace content
