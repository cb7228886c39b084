/*
 * Checks easing curves, which turn a tween's progress from 0 to 1 into an eased value, against
 * figures worked out beforehand. The parameterised test takes one curve point at a time and also
 * checks both ends of that curve. Two further tests cover progress outside the range and small
 * elastic amplitudes.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct CurvePoint {
    Ease ease;
    float t;
    float parameter;  // overshoot or amplitude
    float expected;
};

class EaseCurveTest : public testing::TestWithParam<CurvePoint> {};

TEST_P(EaseCurveTest, StartsAtZeroEndsAtOneAndPassesItsKnownPoint) {
    const CurvePoint& c = GetParam();
    // The ends are compared exactly, because a tween has to land on its target and not merely near
    // it; the point between allows for rounding.
    EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f, c.parameter), 0.0f);
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f, c.parameter), 1.0f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t, c.parameter), c.expected, 1e-5f);
}

constexpr float kBack = Easing::kDefaultOvershoot;

INSTANTIATE_TEST_SUITE_P(Curves, EaseCurveTest,
                         testing::Values(CurvePoint{Ease::Linear, 0.25f, kBack, 0.25f},
                                         CurvePoint{Ease::InSine, 0.5f, kBack, 0.29289322f},
                                         CurvePoint{Ease::OutSine, 0.5f, kBack, 0.70710678f},
                                         CurvePoint{Ease::InOutSine, 0.25f, kBack, 0.14644661f},
                                         CurvePoint{Ease::InOutSine, 0.5f, kBack, 0.5f},
                                         CurvePoint{Ease::OutQuad, 0.5f, kBack, 0.75f},
                                         CurvePoint{Ease::InOutQuad, 0.25f, kBack, 0.125f},
                                         CurvePoint{Ease::InOutQuad, 0.75f, kBack, 0.875f},
                                         CurvePoint{Ease::InBack, 0.5f, kBack, -0.0876975f},
                                         CurvePoint{Ease::OutBack, 0.5f, kBack, 1.0876975f},
                                         CurvePoint{Ease::OutBack, 0.5f, 3.0f, 1.25f},
                                         CurvePoint{Ease::OutElastic, 0.5f, 1.0f, 1.015625f},
                                         CurvePoint{Ease::OutElastic, 0.25f, 5.0f, 0.16161165f},
                                         CurvePoint{Ease::InOutElastic, 0.5f, 1.0f, 0.5f},
                                         CurvePoint{Ease::InOutElastic, 0.75f, 1.0f, 0.98803056f},
                                         CurvePoint{Ease::InOutElastic, 0.25f, 1.0f, 0.01196944f}));

TEST(EaseTest, ProgressOutsideTheTweenIsClampedToItsEnds) {
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, -0.5f), 0.0f);
    // An amplitude of 5 swings far past the target on the way, yet late progress still gives
    // exactly 1.
    EXPECT_EQ(Easing::Evaluate(Ease::OutElastic, 1.5f, 5.0f), 1.0f);
}

TEST(EaseTest, ElasticAmplitudeBelowOneActsAsOne) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutElastic, 0.3f, 0.2f),
                    Easing::Evaluate(Ease::OutElastic, 0.3f, 1.0f));
}

}  // namespace
