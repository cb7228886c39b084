/*
 * Computes eased progress from a curve and a time fraction, without keeping any state. Evaluate
 * settles both ends first, so the formulas run only for t strictly between 0 and 1, and the
 * elastic curves go through helpers that share ElasticShift.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

// Phase shift that makes an elastic wave of amplitude `a` start at 0.
float ElasticShift(float& a, float period) {
    // Raises the caller's `a` too, as asin(1 / a) has no value below 1. A quarter wave is what the
    // formula below gives for a = 1.
    if (a < 1.0f) {
        a = 1.0f;
        return period / 4.0f;
    }
    // For a = 2 the shift is period / 12: the sine starts at -0.5, times 2 is -1, and the caller's
    // + 1 gives 0.
    return period / kTwoPi * std::asin(1.0f / a);
}

float OutElastic(float t, float a, float period) {
    if (period <= 0.0f)
        period = 0.3f;
    float s = ElasticShift(a, period);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float InOutElastic(float t, float a, float period) {
    if (period <= 0.0f)
        period = 0.45f;
    float s = ElasticShift(a, period);
    float u = t * 2.0f - 1.0f;
    float wave = std::sin((u - s) * kTwoPi / period);
    // The halves meet at u = 0, where both formulas give 0.5.
    if (u < 0.0f)
        return -0.5f * a * std::pow(2.0f, 10.0f * u) * wave;
    return 0.5f * a * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            if (t < 0.5f)
                return 2.0f * t * t;
            return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InBack:
            // Dips below 0 early on: with s = 1.70158, t = 0.5 gives about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::OutElastic:
            return OutElastic(t, s, period);
        case Ease::InOutElastic:
            return InOutElastic(t, s, period);
    }
    return t;
}

}  // namespace engine
