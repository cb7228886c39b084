/*
 * Tests tweens that follow a shape: paths, jumps, shakes, rotations, and colour or fill changes.
 * Each test sets up an object, starts a tween on it, moves time on with Advance or Frames and
 * compares the object with a value worked out by hand. Most tweens use linear ease, so that a
 * fraction of the time is the same fraction of the way. Values midway are compared with a
 * tolerance because time moves in whole frames, while end values are mostly compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Something tinted and filled, as sprites, images and texts are.
class Tinted : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = f; }

private:
    Color color_ = Color::white();
    float fill_ = 1.0f;
};

// Named colour properties, as materials have; not an engine object itself.
struct Properties {
    std::map<std::string, Color> colors;
    // Throws when the name is absent, so a test has to set a starting colour before a tween reads
    // it.
    Color GetColor(const std::string& name) const { return colors.at(name); }
    void SetColor(const std::string& name, Color c) { colors[name] = c; }
};

class TweenShapesTest : public testing_support::WorldTest {
protected:
    Transform* Make(Vector3 at = Vector3::zero()) {
        Transform* t = GameObject::Create("shape")->transform();
        t->SetLocalPosition(at);
        return t;
    }

    // Positions after every frame until the tween ends.
    std::vector<Vector3> Trace(Transform* t, Tween tween) {
        std::vector<Vector3> out;
        // The guard ends the loop if a tween never finishes, so the test fails instead of hanging.
        for (int guard = 0; tween.IsActive() && guard < 100000; ++guard) {
            Frames(1);
            out.push_back(t->localPosition());
        }
        return out;
    }

    // Measures to the sampled positions, not to the lines between them, so a tolerance has to
    // cover half the gap between samples. An empty trace gives 1e9 and fails any such limit.
    static float ClosestApproach(const std::vector<Vector3>& trace, Vector3 p) {
        float best = 1e9f;
        for (Vector3 q : trace)
            best = std::min(best, Vector3::Distance(p, q));
        return best;
    }
};

TEST_F(TweenShapesTest, CatmullRomPathPassesThroughEveryPoint) {
    Transform* t = Make();
    const std::vector<Vector3> points = {{1, 1, 0}, {2, 0, 1}, {3, 1, 1}, {3, 3, -1}};
    Tween tween =
        Tweens::LocalPath(t, points, 6.0f, PathType::CatmullRom, 50).SetEase(Ease::Linear);
    // Linear ease keeps the samples evenly spread. With gaps of about 0.022 at most, a point on
    // the path is within about 0.011 of some sample, which is inside the limit used below.
    std::vector<Vector3> trace = Trace(t, tween);
    // 360 frames over a path under 8 units long: samples lie about 0.02 apart.
    for (Vector3 p : points)
        EXPECT_LT(ClosestApproach(trace, p), 0.02f);
    EXPECT_EQ(trace.back(), points.back());
}

TEST_F(TweenShapesTest, PathMovesAtAnEvenSpeed) {
    Transform* t = Make();
    // 1 unit along x, then 3 along y: halfway in time is 1 unit up the second leg.
    Tweens::LocalPath(t, {{1, 0, 0}, {1, 3, 0}}, 2.0f, PathType::Linear).SetEase(Ease::Linear);
    Advance(1.0f);
    EXPECT_NEAR(Vector3::Distance(t->localPosition(), {1, 1, 0}), 0.0f, 1e-3f);
}

TEST_F(TweenShapesTest, RelativePathStartsAtTheCurrentPositionAndRepeatsIncrementally) {
    Transform* t = Make({10, 0, 0});
    Tweens::LocalPath(t, {{1, 1, 0}, {2, 0, 0}}, 0.5f)
        .SetRelative()
        .SetLoops(2, LoopType::Incremental);
    // Both loops of 0.5 s are over by now. The first runs from 10 to 10 + 2 = 12, and the second
    // starts there and adds the same 2, giving 14.
    Advance(1.1f);
    EXPECT_EQ(t->localPosition(), Vector3(14, 0, 0));
}

struct JumpCase {
    int jumps;
    float power;
    float at;         // fraction of the tween
    float expectedY;  // start and end lie at height 0
};

class TweenJumpTest : public TweenShapesTest, public testing::WithParamInterface<JumpCase> {};

TEST_P(TweenJumpTest, JumpPeaksAtItsPower) {
    const JumpCase& c = GetParam();
    Transform* t = Make();
    Tweens::LocalJump(t, {2, 0, 0}, c.power, c.jumps, 1.0f).SetEase(Ease::Linear);
    Advance(c.at);
    // Each hop is a parabola, 4 * power * u * (1 - u), where u is the fraction of that hop. One
    // jump of power 1 at 0.25 is 4 * 0.25 * 0.75 = 0.75 high. With two jumps, 0.25 is the top of
    // the first hop and 0.5 is the landing between them, at height 0.
    EXPECT_NEAR(t->localPosition().y, c.expectedY, 2e-3f);
    EXPECT_NEAR(t->localPosition().x, 2.0f * c.at, 2e-3f);
    Advance(1.0f);
    EXPECT_EQ(t->localPosition(), Vector3(2, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Hops, TweenJumpTest,
                         testing::Values(JumpCase{1, 1.0f, 0.5f, 1.0f},
                                         JumpCase{1, 1.0f, 0.25f, 0.75f},
                                         JumpCase{2, 0.5f, 0.25f, 0.5f},
                                         JumpCase{2, 0.5f, 0.5f, 0.0f},
                                         JumpCase{2, 0.5f, 0.75f, 0.5f}));

TEST_F(TweenShapesTest, WorldJumpRisesAboveAStraightLineBetweenDifferentHeights) {
    Transform* t = Make({0, 1, 0});
    // The straight line from height 1 to 2 never goes above 2, so the expected peak of 2.5625 can
    // only come from the hop added to it.
    float highest = 0.0f;
    Tween tween = Tweens::Jump(t, {0, 2, 2}, 1.0f, 1, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        highest = std::max(highest, t->position().y);
    });
    Advance(1.1f);
    // Highest point of 1 + t + 4t(1 - t) is at t = 0.625.
    EXPECT_NEAR(highest, 1.0f + 0.625f + 4.0f * 0.625f * 0.375f, 2e-3f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenShapesTest, ShakeStaysOnItsAxisWithinItsStrengthAndComesBack) {
    Transform* t = Make({100, 5, 0});
    Tween tween = Tweens::ShakePosition(t, 0.5f, {10, 0, 0}, 10, 45.0f, true, true)
                      .SetLoops(2, LoopType::Yoyo)
                      .SetEase(Ease::Linear);
    std::vector<Vector3> trace = Trace(t, tween);
    float widest = 0.0f, firstHalf = 0.0f, lastQuarter = 0.0f;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        Vector3 p = trace[i];
        EXPECT_EQ(p.y, 5.0f);
        EXPECT_EQ(p.z, 0.0f);
        // The shake moves in whole units, and the starting x of 100 is itself whole.
        EXPECT_EQ(p.x, std::round(p.x));
        float dx = std::fabs(p.x - 100.0f);
        widest = std::max(widest, dx);
        // Both windows lie in the first of the two loops: of 60 samples, 0 to 14 are its first
        // half and 23 to 29 its last quarter. The second loop plays the shake backwards and grows
        // again, so including it would hide the fading.
        if (i < trace.size() / 4)
            firstHalf = std::max(firstHalf, dx);  // first loop, early
        if (i > trace.size() * 3 / 8 && i < trace.size() / 2)
            lastQuarter = std::max(lastQuarter, dx);
    }
    EXPECT_LE(widest, 10.0f);
    // A lower bound as well, since a shake that hardly moved would pass the upper one.
    EXPECT_GE(widest, 5.0f);
    EXPECT_GT(firstHalf, lastQuarter);  // fading out
    EXPECT_EQ(trace.back(), Vector3(100, 5, 0));
}

// Angles are in degrees about the y axis. The value at half time is what tells the modes apart,
// since different ways round can end in the same rotation.
struct RotateCase {
    const char* name;
    RotateMode mode;
    float startYaw;
    float targetYaw;
    bool relative;
    float midYaw;
    float endYaw;
};

class TweenRotateTest : public TweenShapesTest, public testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotateTest, RotationTurnsTheWayItsModeSays) {
    const RotateCase& c = GetParam();
    Transform* t = Make();
    t->SetLocalEulerAngles({0, c.startYaw, 0});
    Tweens::LocalRotate(t, {0, c.targetYaw, 0}, 1.0f, c.mode)
        .SetRelative(c.relative)
        .SetEase(Ease::Linear);
    Advance(0.5f);
    // Rotations are compared by the angle between them and not by yaw, because -45 and 315 degrees
    // are the same rotation.
    EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, c.midYaw, 0)), 0.5f)
        << c.name << " at half: " << t->localEulerAngles().y;
    Advance(0.6f);
    EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, c.endYaw, 0)), 0.01f)
        << c.name;
}

// From 0 to 270 the shortest way is 90 backwards, so Fast is at -45 halfway, while FastBeyond360
// goes the long way through 135. A target of 540 passes 270 and ends at 540 - 360 = 180. Relative
// and LocalAxisAdd add to the start: 30 + 200 = 230 by way of 130, and 30 + 180 = 210 by way of
// 120.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenRotateTest,
    testing::Values(
        RotateCase{"shortest", RotateMode::Fast, 0, 270, false, -45, 270},
        RotateCase{"beyond 360", RotateMode::FastBeyond360, 0, 270, false, 135, 270},
        RotateCase{"one and a half turns", RotateMode::FastBeyond360, 0, 540, false, 270, 180},
        RotateCase{"full turn to 360", RotateMode::FastBeyond360, 90, 360, false, 225, 0},
        RotateCase{"relative", RotateMode::FastBeyond360, 30, 200, true, 130, 230},
        RotateCase{"about own axis", RotateMode::LocalAxisAdd, 30, 180, false, 120, 210}));

TEST_F(TweenShapesTest, IncrementalSpinKeepsTurningAboutTheLocalAxis) {
    Transform* t = Make();
    t->SetLocalEulerAngles({90, 0, 0});  // the local up axis now points along world z
    Tweens::LocalRotate(t, {0, 90, 0}, 0.25f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    Advance(1.0f);
    // Three loops of 90 degrees make 270. The turn stands on the right of the product, which
    // applies it about the object's own tilted axis.
    Quaternion expected = Quaternion::Euler(90, 0, 0) * Quaternion::AngleAxis(270, Vector3::up());
    EXPECT_LT(Quaternion::Angle(t->localRotation(), expected), 0.05f);
}

TEST_F(TweenShapesTest, AddedTurnsUseTheObjectsOwnAxesOrItsParentsAxes) {
    // With the object tilted by 90 degrees, its own up axis and its parent's point different ways,
    // so the order of the product matters: tilt * turn is about its own axis, turn * tilt about
    // the parent's.
    const Quaternion tilt = Quaternion::Euler(90, 0, 0);
    const Quaternion turn = Quaternion::AngleAxis(90, Vector3::up());
    Transform* own = Make();
    Transform* parents = Make();
    own->SetLocalRotation(tilt);
    parents->SetLocalRotation(tilt);
    Tweens::LocalRotate(own, {0, 90, 0}, 0.5f, RotateMode::LocalAxisAdd);
    Tweens::LocalRotate(parents, {0, 90, 0}, 0.5f, RotateMode::WorldAxisAdd);
    Advance(0.6f);
    EXPECT_LT(Quaternion::Angle(own->localRotation(), tilt * turn), 0.05f);
    EXPECT_LT(Quaternion::Angle(parents->localRotation(), turn * tilt), 0.05f);
}

TEST_F(TweenShapesTest, WorldRotationAndScaleReachTheirTargets) {
    // The parent's turn and scale would spoil the result if Rotate set a local rotation or if
    // Scale aimed at a world size.
    Transform* parent = Make();
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("child", parent)->transform();
    Tweens::Rotate(child, {0, 0, 55}, 0.3f);
    Tweens::Scale(child, 1.5f, 0.2f).SetFrom(Vector3(0, 0, 0)).SetDelay(0.1f);
    Frames(1);
    // One frame is still inside the 0.1 s delay, so the starting value given by SetFrom is applied
    // at once and not when the delay ends.
    EXPECT_EQ(child->localScale(), Vector3(0, 0, 0));
    Advance(0.4f);
    EXPECT_LT(Quaternion::Angle(child->rotation(), Quaternion::Euler(0, 0, 55)), 0.01f);
    EXPECT_EQ(child->localScale(), Vector3(1.5f, 1.5f, 1.5f));
}

TEST_F(TweenShapesTest, ColourAlphaFillAndNamedPropertiesTween) {
    Tinted* sprite = GameObject::Create("sprite")->AddComponent<Tinted>();
    Tinted* image = GameObject::Create("image")->AddComponent<Tinted>();
    Properties material;
    material.colors["_Color"] = Color::black();
    Tweens::ColorTo(sprite, Color(1, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
    Tweens::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::FillAmount(image, 0.0f, 1.0f).SetFrom(0.5f).SetEase(Ease::Linear);
    // Properties is not an engine object, so the image is passed as the owner whose life bounds
    // the tween.
    Tweens::PropertyColor(&material, "_Color", Color(0, 0, 1, 0), 1.0f, image)
        .SetEase(Ease::Linear);

    Advance(0.5f);
    EXPECT_NEAR(sprite->color().g, 0.5f, 1e-3f);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-3f);
    EXPECT_EQ(image->color().r, 1.0f);  // alpha alone
    // SetFrom replaces the current fill of 1, so halfway between 0.5 and 0 is 0.25.
    EXPECT_NEAR(image->fillAmount(), 0.25f, 1e-3f);
    EXPECT_NEAR(material.colors["_Color"].b, 0.5f, 1e-3f);
    Advance(0.6f);
    EXPECT_EQ(sprite->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(image->color(), Color(1, 1, 1, 0));
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(material.colors["_Color"], Color(0, 0, 1, 0));
}

TEST_F(TweenShapesTest, PropertyTweenEndsWithItsOwner) {
    Tinted* owner = GameObject::Create("renderer")->AddComponent<Tinted>();
    Properties material;
    material.colors["_EmissionColor"] = Color::black();
    Tween tween = Tweens::PropertyColor(&material, "_EmissionColor", Color::white(), 1.0f, owner);
    Advance(0.2f);
    Object::Destroy(owner->gameObject());
    // Gives the destruction time to take effect and end the tween before the colour is recorded.
    Frames(2);
    Color frozen = material.colors["_EmissionColor"];
    // The tween had run for only about 0.2 s of its 1 s, so if it were still alive this would
    // carry the colour on to white.
    Advance(1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(material.colors["_EmissionColor"], frozen);
}

}  // namespace
