#pragma once

namespace engine {

// Easing curves: how a tween's progress (0 at the start, 1 at the end) is shaped over time.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    OutQuad,
    InOutQuad,
    InBack,
    OutBack,
    OutElastic,
    InOutElastic,
};

// Closed-form curves. Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1.
struct Easing {
    // Overshoot of the Back curves; also the default amplitude of the Elastic curves.
    static constexpr float kDefaultOvershoot = 1.70158f;

    // `overshootOrAmplitude`: how far Back curves swing past their ends, or the height of the
    // Elastic waves (below 1 counts as 1). `period`: length of one Elastic wave as a fraction
    // of the tween; 0 picks the usual 0.3 (0.45 for InOutElastic).
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                          float period = 0.0f);
};

}  // namespace engine
