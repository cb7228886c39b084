/*
 * Sculpts the meshes of the plants in their growth states and of the harvested crops. A
 * PlantSculptor carries the current frame, colour and detail level while shapes are added, and
 * Build turns them into a mesh. BuildPlantLook sets the detail and the overall scale, then calls
 * SeedLook or the kind's function from the PlantKind table; those functions add stems and leaves
 * and place the crop itself, mostly through CropAt. Frame and colour last from one call to the
 * next, so the order of calls matters, and code that changes the frame puts it back.
 */
#include "content/PlantModels.h"

#include <cmath>
#include <string>

#include "content/CropShapes.h"
#include "content/Palette.h"
#include "content/PlantKinds.h"
#include "content/PlantSculptor.h"
#include "engine/core/Quaternion.h"

namespace content {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using tessel::GrowthState;
using tessel::PoolType;

namespace {

constexpr float kPi = 3.14159265f;
// The shapes below are drawn small and scaled up to fill most of a triangle.
constexpr float kSeedScale = 1.45f;
// Shared by the growing and the ripe plant, so their difference in size comes from the numbers in
// each function: a corn stalk of 0.32 or 0.46 ends up 0.51 or 0.74 high.
constexpr float kGrownScale = 1.6f;

// A point on a circle about the y axis, counted from x towards z: 90 degrees, radius 0.5 and
// height 1 give (0, 1, 0.5). It also serves as a direction, where height against radius sets the
// steepness; the result is not normalised.
Vector3 Around(float degrees, float radius, float height) {
    float r = degrees * kPi / 180.0f;
    return {std::cos(r) * radius, height, std::sin(r) * radius};
}

// Places a crop at `at`, scaled and leaning by `tilt` degrees about z.
void CropAt(PlantSculptor& p, PoolType plant, bool ripe, Vector3 at, float scale,
            float tilt = 0.0f) {
    // The placement is multiplied onto the current frame, so it adds to the plant's overall scale:
    // a crop at 0.9 in a frame of 1.6 comes out at 1.44. The old frame is restored for the shapes
    // that follow.
    Matrix4x4 frame = p.frame();
    p.SetFrame(frame *
               Matrix4x4::TRS(at, Quaternion::Euler(0.0f, 0.0f, tilt), {scale, scale, scale}));
    SculptCrop(p, plant, ripe);
    p.SetFrame(frame);
}

// Leaves spread from one point all round, tilted up by `rise` (0 flat, 1 steep).
void Rosette(PlantSculptor& p, Vector3 at, int count, float length, float width, float rise,
             float turn = 0.0f) {
    for (int i = 0; i < count; ++i) {
        // Even steps round the circle: 3 leaves with a turn of 60 point to 60, 180 and 300
        // degrees. The last vector passed to Leaf lies flat, at right angles to the leaf's
        // heading.
        float a = turn + 360.0f * static_cast<float>(i) / static_cast<float>(count);
        p.Leaf(at, Around(a, 1.0f, rise), length, width, Around(a + 90.0f, 1.0f, 0.0f));
    }
}

// A leafy bush of a few faceted balls.
void Bush(PlantSculptor& p, float height, float radius, Color leaf) {
    // The main ball is centred at 0.45 of the height with the same half-height, so it stands on
    // the ground and reaches 0.9 of it. The colour left behind depends on the detail level, so set
    // it again before adding more shapes.
    p.SetColor(leaf * 0.85f);
    p.Ball({0.0f, height * 0.45f, 0.0f}, {radius, height * 0.45f, radius}, 0);
    if (p.lowDetail())
        return;  // from afar the one ball is the bush
    p.SetColor(leaf);
    p.Ball({radius * 0.45f, height * 0.62f, -radius * 0.2f}, radius * 0.62f, 0);
    p.Ball({-radius * 0.5f, height * 0.58f, -radius * 0.1f}, radius * 0.58f, 0);
    p.Ball({0.0f, height * 0.78f, radius * 0.3f}, radius * 0.55f, 0);
}

// A sprout on a dome of earth with a seed of the crop's colour beside it.
void SeedLook(PlantSculptor& p, PoolType plant) {
    p.SetColor(Palette::kSoil * 1.05f);
    p.Mound(0.09f, 0.03f);
    p.SetColor(Palette::CropColor(plant));
    p.Ball({0.045f, 0.03f, -0.06f}, {0.026f, 0.02f, 0.02f}, 0);
    p.SetColor(Palette::kSprout);
    // A kind outside the table still gets a seedling, with two round leaves and a white seed.
    const PlantKind* kind = FindPlantKind(plant);
    const Sprout sprout = kind != nullptr ? kind->sprout : Sprout::Round;
    switch (sprout) {
        case Sprout::Blades:
        case Sprout::WideBlades: {
            float width = sprout == Sprout::WideBlades ? 0.05f : 0.03f;
            p.Blade({0.0f, 0.03f, 0.0f}, {0.0f, 0.17f, 0.0f}, width);
            p.Blade({0.01f, 0.03f, 0.0f}, {0.06f, 0.13f, -0.02f}, width);
            p.Blade({-0.01f, 0.03f, 0.0f}, {-0.06f, 0.12f, 0.02f}, width);
            break;
        }
        case Sprout::Round:
            p.SetColor(Palette::kStem);
            p.Stem({0.0f, 0.03f, 0.0f}, {0.0f, 0.09f, 0.0f}, 0.01f);
            p.SetColor(Palette::kSprout);
            p.Leaf({0.0f, 0.09f, 0.0f}, {1.0f, 0.35f, 0.0f}, 0.08f, 0.065f, {0, 0, 1});
            p.Leaf({0.0f, 0.09f, 0.0f}, {-1.0f, 0.35f, 0.0f}, 0.08f, 0.065f, {0, 0, 1});
            break;
        case Sprout::Feathers:
            // Headings of 45, 75, 105 and 135 degrees make a fan open to one side rather than a
            // full circle; the height of 1 against a radius of 0.5 keeps it steep.
            for (int i = 0; i < 4; ++i)
                p.Leaf({0.0f, 0.03f, 0.0f}, Around(45.0f + 30.0f * i, 0.5f, 1.0f), 0.12f, 0.035f,
                       {0, 0, 1});
            break;
        case Sprout::Nub:
            p.SetColor(Color(0.40f, 0.72f, 0.40f));
            // The shoot starts at 0.03, the mound's height, and is 0.08 long, so the ball at 0.11
            // rounds off its tip.
            p.Frustum({0.0f, 0.03f, 0.0f}, Vector3::up(), 0.03f, 0.02f, 0.08f, 5);
            p.Ball({0.0f, 0.11f, 0.0f}, 0.02f, 0);
            break;
    }
}

}  // namespace

namespace plants {

// A clump of stalks that lean outwards, more strongly the further their root is from the middle.
// Ripe wheat is taller, golden and bearded.
void Wheat(PlantSculptor& p, PoolType kind, bool ripe) {
    Color stalk = ripe ? Color(0.90f, 0.74f, 0.34f) : Color(0.52f, 0.78f, 0.32f);
    Color ear = ripe ? Palette::CropColor(kind) : Color(0.62f, 0.84f, 0.38f);
    float height = ripe ? 0.36f : 0.27f;
    const Vector3 roots[] = {{0.0f, 0, 0.0f},    {0.06f, 0, 0.04f},   {-0.06f, 0, 0.03f},
                             {0.04f, 0, -0.06f}, {-0.05f, 0, -0.05f}, {0.0f, 0, 0.08f},
                             {0.09f, 0, -0.02f}};
    // The plain look keeps three stalks that still span the clump.
    const int plainRoots[] = {4, 5, 6};
    // The counts must not exceed the seven roots or, for the plain look, the three entries of
    // plainRoots.
    const int stalks = p.Count(7, 3);
    for (int k = 0; k < stalks; ++k) {
        const int i = p.lowDetail() ? plainRoots[k] : k;
        Vector3 lean{roots[i].x * 0.6f, 1.0f, roots[i].z * 0.6f};
        // The remainder gives three heights, 0.85, 0.90 and 0.95 of the full one. The plain roots
        // 4, 5 and 6 still cover all three.
        float h = height * (0.85f + 0.05f * static_cast<float>(i % 3));
        Vector3 top = roots[i] + lean.normalized() * h;
        p.SetColor(stalk);
        p.Stem(roots[i], top, 0.01f);
        p.SetColor(ear);
        // The ear reaches 0.06 either way from a centre 0.045 above the stalk's tip, so it
        // overlaps the tip by 0.015 and leaves no gap.
        p.Ball(top + Vector3{0.0f, 0.045f, 0.0f}, {0.024f, 0.06f, 0.024f}, 1);
        if (ripe) {
            p.SetColor(ear * 0.85f);
            p.Blade(top + Vector3{0.0f, 0.08f, 0.0f}, top + Vector3{0.01f, 0.14f, 0.0f}, 0.01f);
        }
    }
    p.SetColor(stalk * 0.95f);
    p.Blade({0.0f, 0.0f, -0.03f}, {0.12f, 0.14f, -0.06f}, 0.03f);
    p.Blade({0.0f, 0.0f, -0.03f}, {-0.11f, 0.12f, -0.07f}, 0.03f);
}

void Corn(PlantSculptor& p, PoolType kind, bool ripe) {
    float height = ripe ? 0.46f : 0.32f;
    p.SetColor(Palette::kStem);
    p.Frustum({0.0f, 0.0f, 0.0f}, Vector3::up(), 0.022f, 0.012f, height, 5);
    p.SetColor(Palette::kLeaf);
    // Leaves climb the stalk a quarter turn apart, at 0.06, 0.14, 0.22 and 0.30. The last still
    // fits the young stalk of 0.32; a taller step would leave it in the air.
    for (int i = 0; i < p.Count(4, 3); ++i) {
        float a = 90.0f * static_cast<float>(i) + 35.0f;
        p.Leaf({0.0f, 0.06f + 0.08f * static_cast<float>(i), 0.0f}, Around(a, 1.0f, 0.6f), 0.2f,
               0.055f, Around(a + 90.0f, 1.0f, 0.0f));
    }
    if (ripe) {
        // The cob shows on the ripe plant alone, leaning out from the stalk under a straw-coloured
        // tassel; the young plant ends in a dark bud.
        CropAt(p, kind, true, {0.03f, 0.16f, -0.035f}, 0.9f, -20.0f);
        p.SetColor(Color(0.90f, 0.76f, 0.40f));
        p.Blade({0.0f, height, 0.0f}, {0.03f, height + 0.08f, 0.0f}, 0.02f);
    } else {
        p.SetColor(Palette::kLeafDark);
        p.Ball({0.0f, height, 0.0f}, {0.015f, 0.04f, 0.015f}, 0);
    }
}

// A leafy bush round a stem, with its fruit on the negative z side. The fruits shrink as they
// climb, from 0.75 to 0.55 when ripe.
void Tomato(PlantSculptor& p, PoolType kind, bool ripe) {
    float h = ripe ? 0.3f : 0.22f;
    p.SetColor(Palette::kStem);
    p.Stem({0.0f, 0.0f, 0.0f}, {0.0f, h, 0.0f}, 0.012f);
    Bush(p, h, 0.1f, Palette::kLeaf);
    if (ripe) {
        CropAt(p, kind, true, {0.06f, 0.05f, -0.08f}, 0.75f);
        CropAt(p, kind, true, {-0.07f, 0.11f, -0.07f}, 0.65f);
        // The smallest, topmost fruit is the one the plain look gives up.
        if (!p.lowDetail())
            CropAt(p, kind, true, {0.02f, 0.19f, -0.08f}, 0.55f);
    } else {
        CropAt(p, kind, false, {0.05f, 0.08f, -0.08f}, 0.45f);
        CropAt(p, kind, false, {-0.05f, 0.13f, -0.07f}, 0.4f);
    }
}

void Carrot(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Palette::kTilledSoil);
    p.Mound(0.1f, 0.03f);
    // Only the orange shoulders show above the earth.
    p.SetColor(Palette::CropColor(kind));
    float shoulder = ripe ? 0.065f : 0.035f;
    // The root is 0.07 high in a mound of 0.03, so about 0.04 of it shows. The leaves start at
    // 0.06, inside its top, which hides their ends.
    p.Frustum({0.0f, 0.0f, 0.0f}, Vector3::up(), shoulder, shoulder * 0.8f, 0.07f, 6);
    p.SetColor(Palette::kLeaf);
    int count = ripe ? p.Count(7, 4) : p.Count(5, 3);
    float length = ripe ? 0.24f : 0.16f;
    for (int i = 0; i < count; ++i) {
        float a = 360.0f * static_cast<float>(i) / static_cast<float>(count);
        Vector3 dir = Around(a, 0.45f, 1.0f);
        p.Leaf({0.0f, 0.06f, 0.0f}, dir, length, 0.05f, Around(a + 90.0f, 1.0f, 0.0f));
        if (p.lowDetail())
            continue;  // from afar the side leaflets are part of the leaf
        p.SetColor(Palette::kLeafDark);
        // The leaflet grows from halfway along the main leaf; the heading has to be normalised
        // first, since Around gives it a length other than 1.
        p.Leaf(Vector3{0.0f, 0.06f, 0.0f} + dir.normalized() * (length * 0.5f),
               Around(a + 30.0f, 0.9f, 0.6f), length * 0.35f, 0.04f);
        // The next round draws its main leaf without setting a colour, so the lighter green has to
        // be back by then.
        p.SetColor(Palette::kLeaf);
    }
}

void Tulip(PlantSculptor& p, PoolType kind, bool ripe) {
    float h = ripe ? 0.3f : 0.24f;
    p.SetColor(Palette::kLeaf);
    p.Leaf({0.0f, 0.0f, 0.0f}, {0.4f, 1.0f, -0.1f}, h * 0.7f, 0.07f, {0, 0, 1});
    p.Leaf({0.0f, 0.0f, 0.0f}, {-0.4f, 1.0f, 0.1f}, h * 0.65f, 0.07f, {0, 0, 1});
    p.SetColor(Palette::kStem);
    // The stem stops 0.16 below h, and the flower is placed at that same point: 0.14 up when ripe,
    // 0.08 when young. Change both lines together or the flower comes off its stem.
    p.Stem({0.0f, 0.0f, 0.0f}, {0.0f, h - 0.16f, 0.0f}, 0.012f);
    CropAt(p, kind, ripe, {0.0f, h - 0.16f, 0.0f}, ripe ? 1.05f : 0.75f);
}

// Young and ripe share one layout, three low leaves, a short vine and the pumpkin; the crop's
// scale, 0.7 or 1.25, makes most of the difference.
void Pumpkin(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Palette::kLeaf);
    Rosette(p, {0.0f, 0.01f, 0.0f}, 3, ripe ? 0.14f : 0.12f, 0.12f, 0.25f, 60.0f);
    p.SetColor(Palette::kStem);
    p.Stem({0.0f, 0.0f, 0.0f}, {0.08f, 0.02f, 0.08f}, 0.01f);
    CropAt(p, kind, ripe, {0.0f, 0.0f, -0.02f}, ripe ? 1.25f : 0.7f);
}

void Sunflower(PlantSculptor& p, PoolType kind, bool ripe) {
    float h = ripe ? 0.38f : 0.28f;
    p.SetColor(Palette::kStem);
    p.Frustum({0.0f, 0.0f, 0.0f}, Vector3::up(), 0.016f, 0.012f, h, 5);
    p.SetColor(Palette::kLeaf);
    p.Leaf({0.0f, 0.08f, 0.0f}, {1.0f, 0.5f, 0.0f}, 0.11f, 0.08f, {0, 0, 1});
    p.Leaf({0.0f, 0.15f, 0.0f}, {-1.0f, 0.5f, 0.0f}, 0.11f, 0.08f, {0, 0, 1});
    // The head hangs 0.1 below the stalk's end and a little in front of it. Even the young one, at
    // 0.18, stays above the upper leaf's root at 0.15.
    CropAt(p, kind, ripe, {0.0f, h - 0.1f, -0.03f}, ripe ? 1.1f : 0.6f);
}

void PineApple(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Palette::kLeafDark);
    Rosette(p, {0.0f, 0.0f, 0.0f}, p.Count(7, 5), ripe ? 0.16f : 0.18f, 0.045f, 0.5f);
    p.SetColor(Palette::kLeaf);
    // A second, steeper ring, turned by 30 degrees against the low outer one, closes round the
    // foot of the fruit.
    Rosette(p, {0.0f, 0.0f, 0.0f}, p.Count(5, 3), 0.13f, 0.04f, 1.1f, 30.0f);
    CropAt(p, kind, ripe, {0.0f, 0.04f, 0.0f}, ripe ? 1.05f : 0.55f);
}

void Lavender(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Color(0.50f, 0.70f, 0.50f));
    Rosette(p, {0.0f, 0.0f, 0.0f}, p.Count(6, 4), 0.1f, 0.03f, 0.9f);
    const float turns[] = {0.0f, 120.0f, 240.0f};
    for (float t : turns) {
        Matrix4x4 frame = p.frame();
        // Three flower crops stand 0.045 from the middle. The turn by -t points the x axis of each
        // one outwards, so the clump looks alike from all three sides.
        p.SetFrame(frame * Matrix4x4::TRS(Around(t, 0.045f, 0.0f),
                                          Quaternion::Euler(0.0f, -t, 0.0f), Vector3::one()));
        float s = ripe ? 1.15f : 0.85f;
        // Applied last, the scale works on the crop alone and leaves its distance from the middle
        // as it is.
        p.SetFrame(p.frame() * Matrix4x4::Scale({s, s, s}));
        SculptCrop(p, kind, ripe);
        // Without this the next crop would be placed relative to the one before it.
        p.SetFrame(frame);
    }
}

void EggPlant(PlantSculptor& p, PoolType kind, bool ripe) {
    float h = ripe ? 0.3f : 0.24f;
    p.SetColor(Palette::kStem);
    p.Stem({0.0f, 0.0f, 0.0f}, {0.0f, h, 0.0f}, 0.012f);
    Bush(p, h, 0.1f, Color(0.40f, 0.66f, 0.30f));
    // Ripe fruits lean opposite ways; the young bush carries a lilac blossom and one small green
    // fruit instead.
    if (ripe) {
        CropAt(p, kind, true, {0.06f, 0.03f, -0.08f}, 0.85f, 15.0f);
        CropAt(p, kind, true, {-0.07f, 0.06f, -0.06f}, 0.7f, -20.0f);
    } else {
        p.SetColor(Color(0.72f, 0.55f, 0.90f));
        p.Ball({0.04f, h * 0.6f, -0.1f}, 0.025f, 0);
        CropAt(p, kind, false, {-0.05f, 0.06f, -0.08f}, 0.45f);
    }
}

void Raspberry(PlantSculptor& p, PoolType kind, bool ripe) {
    float h = ripe ? 0.3f : 0.24f;
    p.SetColor(Color(0.55f, 0.40f, 0.28f));
    p.Stem({0.0f, 0.0f, 0.0f}, {0.02f, h, 0.0f}, 0.012f);
    Bush(p, h, 0.11f, Color(0.30f, 0.62f, 0.30f));
    // Both states carry the same three berries, at 0.55 or 0.4, with the top one a tenth smaller;
    // ripeness adds a fourth low on the bush.
    float s = ripe ? 0.55f : 0.4f;
    CropAt(p, kind, ripe, {0.07f, 0.07f, -0.08f}, s);
    CropAt(p, kind, ripe, {-0.06f, 0.14f, -0.08f}, s);
    CropAt(p, kind, ripe, {0.02f, 0.2f, -0.07f}, s * 0.9f);
    if (ripe)
        CropAt(p, kind, ripe, {-0.08f, 0.04f, -0.05f}, s * 0.9f);
}

void DragonFruit(PlantSculptor& p, PoolType kind, bool ripe) {
    // A climbing cactus: three fleshy arms.
    Color cactus{0.36f, 0.70f, 0.42f};
    float h = ripe ? 0.26f : 0.22f;
    p.SetColor(cactus);
    p.Frustum({0.0f, 0.0f, 0.0f}, Vector3::up(), 0.035f, 0.028f, h, 3);
    p.SetColor(cactus * 0.9f);
    // This arm carries the side fruit: 0.14 along its direction is about 0.104 out and 0.094 up,
    // which is why the fruit below sits at 0.1 and h * 0.45 + 0.09. Move the arm and both fruit
    // positions must follow.
    p.Frustum({0.0f, h * 0.45f, 0.0f}, {1.0f, 0.9f, 0.0f}, 0.025f, 0.02f, 0.14f, 3);
    p.Frustum({0.0f, h * 0.6f, 0.0f}, {-1.0f, 0.8f, 0.2f}, 0.025f, 0.02f, 0.13f, 3);
    if (ripe) {
        CropAt(p, kind, true, {0.0f, h - 0.02f, -0.01f}, 0.85f);
        CropAt(p, kind, true, {0.1f, h * 0.45f + 0.09f, 0.0f}, 0.5f);
    } else {
        p.SetColor(Color(0.98f, 0.95f, 0.85f));
        // Before it fruits, the main arm ends in a pale blossom where the large ripe fruit will
        // sit.
        Rosette(p, {0.0f, h, 0.0f}, 5, 0.05f, 0.03f, 0.7f);
        CropAt(p, kind, false, {0.1f, h * 0.45f + 0.09f, 0.0f}, 0.35f);
    }
}

void Strawberry(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Palette::kLeaf);
    // Three-fingered leaves low round the crown.
    for (int i = 0; i < 3; ++i) {
        float a = 120.0f * static_cast<float>(i) + 90.0f;
        Vector3 end = Around(a, 0.07f, 0.09f);
        if (p.lowDetail()) {
            // From afar a leaf and its stalk are one green blade from the crown.
            p.Leaf({0.0f, 0.0f, 0.0f}, Around(a, 0.07f, 0.09f) + Around(a, 0.07f, 0.03f), 0.2f,
                   0.09f, Around(a + 90.0f, 1.0f, 0.0f));
            // Leaving here keeps the leaf colour set before the loop, which the next plain leaf
            // relies on.
            continue;
        }
        p.SetColor(Palette::kStem);
        p.Stem({0.0f, 0.0f, 0.0f}, end, 0.008f);
        p.SetColor(Palette::kLeaf);
        // Three leaflets at -35, 0 and 35 degrees from the stalk's heading, all from its end.
        for (int k = -1; k <= 1; ++k) {
            p.Leaf(end, Around(a + 35.0f * k, 1.0f, 0.4f), 0.085f, 0.065f,
                   Around(a + 35.0f * k + 90.0f, 1.0f, 0.0f));
        }
    }
    if (ripe) {
        CropAt(p, kind, true, {0.065f, 0.0f, -0.08f}, 0.8f, 10.0f);
        CropAt(p, kind, true, {-0.075f, 0.0f, -0.06f}, 0.72f, -10.0f);
        if (!p.lowDetail())
            CropAt(p, kind, true, {0.0f, 0.0f, 0.06f}, 0.6f);
    } else {
        p.SetColor(Color::white());
        p.Ball({0.05f, 0.07f, -0.08f}, {0.03f, 0.01f, 0.03f}, 0);
        p.SetColor(Color(1.0f, 0.85f, 0.2f));
        // The yellow centre sits 0.008 above the white petals' middle, so it shows through their
        // top.
        p.Ball({0.05f, 0.078f, -0.08f}, 0.01f, 0);
        CropAt(p, kind, false, {-0.06f, 0.0f, -0.07f}, 0.4f);
    }
}

void Cabbage(PlantSculptor& p, PoolType kind, bool ripe) {
    Color outer{0.42f, 0.70f, 0.34f};
    p.SetColor(outer);
    // Loose outer leaves 72 degrees apart, in a darker green, round the head that the crop draws.
    Rosette(p, {0.0f, 0.0f, 0.0f}, 5, ripe ? 0.15f : 0.13f, 0.12f, 0.35f, 18.0f);
    CropAt(p, kind, ripe, {0.0f, 0.0f, 0.0f}, ripe ? 1.15f : 0.7f);
}

void WaterMelon(PlantSculptor& p, PoolType kind, bool ripe) {
    p.SetColor(Palette::kLeaf);
    Rosette(p, {0.02f, 0.01f, 0.06f}, 3, 0.12f, 0.1f, 0.2f, 20.0f);
    p.SetColor(Palette::kStem);
    // A short vine runs out to one side and ends in a small ball of the same green.
    p.Stem({0.0f, 0.01f, 0.06f}, {-0.1f, 0.02f, -0.02f}, 0.008f);
    p.Ball({-0.1f, 0.03f, -0.03f}, 0.012f, 0);
    CropAt(p, kind, ripe, {0.0f, 0.0f, -0.03f}, ripe ? 1.2f : 0.6f);
}

}  // namespace plants

// Builds one kind in one state; the caller owns the mesh. Harvest gives the ripe look, and other
// states apart from Seed give the young one. A kind outside the table still has a seed look, but
// past that stage nothing is sculpted for it.
std::unique_ptr<engine::Mesh> BuildPlantLook(PoolType plant, GrowthState state, bool lowDetail) {
    PlantSculptor p;
    // Must come before any shape, because the sculpting functions ask for the detail level while
    // they add theirs.
    p.SetLowDetail(lowDetail);
    float scale = state == GrowthState::Seed ? kSeedScale : kGrownScale;
    p.SetFrame(Matrix4x4::Scale({scale, scale, scale}));
    if (state == GrowthState::Seed)
        SeedLook(p, plant);
    else if (const PlantKind* kind = FindPlantKind(plant))
        kind->plant(p, plant, state == GrowthState::Harvest);
    return p.Build(std::string(tessel::EnumName(plant)) + " " +
                   std::string(tessel::EnumName(state)) + (lowDetail ? " Plain" : ""));
}

// The ripe crop without its plant, also owned by the caller.
std::unique_ptr<engine::Mesh> BuildCollectableMesh(PoolType plant, bool lowDetail) {
    PlantSculptor p;
    p.SetLowDetail(lowDetail);
    // Enlarged by 1.5 and then lowered by 0.12, so the crop's height of 0.08 lands on the origin
    // (0.08 * 1.5 - 0.12 = 0) and the mesh lies about it instead of standing on it.
    p.SetFrame(Matrix4x4::TRS({0.0f, -0.12f, 0.0f}, Quaternion::identity(), {1.5f, 1.5f, 1.5f}));
    SculptCrop(p, plant, true);
    return p.Build(std::string(tessel::EnumName(plant)) + " Crop" + (lowDetail ? " Plain" : ""));
}

}  // namespace content
