/*
 * Builds one cartoon glove from coloured boxes and spheres and serves it in two forms, a mesh for
 * the world and a sprite for the interface. HandSprite paints the mesh from HandMesh into pixels
 * once for the whole process, then registers a texture and sprite made from a copy of them with
 * the current world. AddHandAnimator does not touch the mesh: its three clips scale and move a
 * child named "Visual", so the object it is given needs such a child.
 */
#include "content/TutorialHand.h"

#include <mutex>
#include <string>
#include <vector>

#include "content/IconPainter.h"
#include "engine/core/AnimationClip.h"
#include "engine/core/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace content {
namespace TutorialHand {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

constexpr Color kGlove{1.0f, 1.0f, 1.0f};
constexpr Color kGloveShade{0.86f, 0.89f, 0.95f};
constexpr Color kSeam{0.62f, 0.68f, 0.80f};
constexpr Color kCuff{0.20f, 0.56f, 0.96f};
constexpr Color kCuffDark{0.12f, 0.36f, 0.74f};
constexpr Color kOutline{0.10f, 0.16f, 0.30f};

constexpr const char* kFolder = "Tutorial";
// Sizes both the painted picture and the texture its pixels are copied into; the two have to
// match.
constexpr int kPictureSize = 192;

// A part of the glove with a dark rim behind it, so that it reads on the pale cells and the
// bright lawn alike.
void AddOutlinedBox(MeshBuilder& b, Vector3 centre, Vector3 size, Color color) {
    b.SetColor(kOutline);
    // The rim is 0.12 wider and taller, so 0.06 shows on every side. It sits 0.08 further along
    // +z, behind the coloured box, because the glove faces -z.
    b.AddBox(centre + Vector3{0.0f, 0.0f, 0.08f}, size + Vector3{0.12f, 0.12f, 0.0f});
    b.SetColor(color);
    b.AddBox(centre, size);
}

void AddOutlinedSphere(MeshBuilder& b, Vector3 centre, float radius, Color color) {
    b.SetColor(kOutline);
    // The shift back has to stay larger than the growth in radius. With 0.08 against 0.06 the
    // rim's front lies 0.02 behind the coloured sphere's front; otherwise the dark sphere would
    // cover it.
    b.AddSphere(centre + Vector3{0.0f, 0.0f, 0.08f}, radius + 0.06f, 2);
    b.SetColor(color);
    b.AddSphere(centre, radius, 2);
}

engine::AnimationTrack Track(engine::AnimatedProperty property,
                             std::vector<engine::AnimationKey> keys) {
    engine::AnimationTrack track;
    track.path = "Visual";
    track.property = property;
    track.keys = std::move(keys);
    return track;
}

engine::AnimationClip Clip(float length, bool loop, std::vector<engine::AnimationTrack> tracks) {
    engine::AnimationClip clip;
    clip.length = length;
    clip.loop = loop;
    clip.tracks = std::move(tracks);
    return clip;
}

}  // namespace

// The tilt is set before any part is added and turns about the origin. The tip sphere reaches y =
// 0.01 before the turn, so the origin stays just inside the fingertip at any angle.
std::unique_ptr<engine::Mesh> HandMesh() {
    MeshBuilder b;
    // Leaning a little to the right, as a hand reaching in from below does.
    b.SetTransform(engine::Matrix4x4::TRS(Vector3::zero(), engine::Quaternion::Euler({0, 0, -14}),
                                          Vector3::one()));
    // The pointing finger, its rounded tip on the origin.
    AddOutlinedSphere(b, {0.0f, -0.16f, 0.0f}, 0.17f, kGlove);
    AddOutlinedBox(b, {0.0f, -0.55f, 0.0f}, {0.34f, 0.78f, 0.30f}, kGlove);
    // The palm with the three curled fingers across its top.
    AddOutlinedBox(b, {0.30f, -1.28f, 0.04f}, {0.96f, 0.86f, 0.38f}, kGlove);
    for (int i = 0; i < 3; ++i) {
        // The knuckles stand at x = 0.36, 0.61 and 0.86, and their fronts at z = -0.27 stand out
        // from the palm's front at -0.15.
        float x = 0.36f + 0.25f * static_cast<float>(i);
        AddOutlinedSphere(b, {x, -0.92f - 0.03f * static_cast<float>(i), -0.12f}, 0.15f,
                          kGloveShade);
    }
    // The thumb, folded over the palm's left edge.
    b.SetColor(kOutline);
    b.AddBox({-0.22f, -1.22f, 0.02f}, {0.36f, 0.52f, 0.30f});
    AddOutlinedSphere(b, {-0.2f, -1.02f, -0.14f}, 0.16f, kGlove);
    // Stitching on the back of the glove.
    b.SetColor(kSeam);
    for (int i = 0; i < 3; ++i) {
        float x = 0.14f + 0.2f * static_cast<float>(i);
        // The stitches reach z = -0.18, just in front of the palm's face at -0.15, so they are not
        // buried in it.
        b.AddBox({x, -1.42f, -0.17f}, {0.05f, 0.36f, 0.02f});
    }
    // The cuff.
    AddOutlinedBox(b, {0.30f, -1.86f, 0.02f}, {1.08f, 0.34f, 0.46f}, kCuff);
    b.SetColor(kCuffDark);
    b.AddBox({0.30f, -1.97f, -0.22f}, {1.08f, 0.08f, 0.04f});
    return b.Build("TutorialHand");
}

void AddHandAnimator(engine::GameObject* hand, Vector3 pressed) {
    using engine::AnimatedProperty;
    const Vector3 up = Vector3::one();
    const Vector3 down = Vector3::one() * 0.84f;
    const Vector3 rest = Vector3::zero();
    auto* animator = hand->AddComponent<engine::Animator>();
    animator->AddState(
        "HandRelease",
        Clip(0.2f, false,
             {Track(AnimatedProperty::LocalScale, {{0.0f, down}, {0.2f, up}}),
              Track(AnimatedProperty::LocalPosition, {{0.0f, pressed}, {0.2f, rest}})}));
    // Begins at rest and ends in the pressed pose that "HandRelease" starts from, so playing the
    // two in turn does not jump.
    animator->AddState(
        "HandHold",
        Clip(0.15f, false,
             {Track(AnimatedProperty::LocalScale, {{0.0f, up}, {0.15f, down}}),
              Track(AnimatedProperty::LocalPosition, {{0.0f, rest}, {0.15f, pressed}})}));
    // Down by 0.22, up again by 0.42, then still until 0.9. The first and last keys are equal, so
    // the loop has no visible seam.
    animator->AddState(
        "HandClick", Clip(0.9f, true,
                          {Track(AnimatedProperty::LocalScale,
                                 {{0.0f, up}, {0.22f, down}, {0.42f, up}, {0.9f, up}}),
                           Track(AnimatedProperty::LocalPosition,
                                 {{0.0f, rest}, {0.22f, pressed}, {0.42f, rest}, {0.9f, rest}})}));
}

engine::Sprite* HandSprite() {
    engine::World& world = engine::World::Current();
    if (auto* known = dynamic_cast<engine::Sprite*>(world.LoadAsset(kFolder, "HandPicture")))
        return known;
    // Painting takes a moment; every world of a run gets a copy of the first picture.
    static std::mutex guard;
    static std::vector<std::uint8_t> painted;
    {
        // The lock covers both the check and the painting, so two threads cannot paint at once. An
        // empty buffer means not painted yet; once filled it is not written again, which is why
        // the copy below can be made outside the lock.
        std::lock_guard<std::mutex> lock(guard);
        if (painted.empty())
            painted = PaintIcon(*HandMesh(), kPictureSize)->pixels();
    }
    auto texture = std::make_unique<engine::Texture2D>(kPictureSize, kPictureSize);
    texture->pixels() = painted;
    texture->Apply();
    auto size = static_cast<float>(kPictureSize);
    std::unique_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(texture.get(), engine::Rect(0.0f, 0.0f, size, size));
    // Taken before the move below, which leaves `sprite` empty. The texture is handed over too,
    // since the sprite was created from a bare pointer to it and the texture would otherwise be
    // destroyed on return.
    engine::Sprite* result = sprite.get();
    world.RegisterAsset(kFolder, "HandPictureTexture", std::move(texture));
    world.RegisterAsset(kFolder, "HandPicture", std::move(sprite));
    return result;
}

}  // namespace TutorialHand
}  // namespace content
