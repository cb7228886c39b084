/*
 * Stateless scalar maths in which much of the clamping, interpolation and wrapping builds on Clamp
 * and Repeat, with angles for DeltaAngle and LerpAngle in degrees.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers shared by the whole engine.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;

    // The upper bound is applied last, so hi wins if lo is greater.
    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) {
        // The equality test avoids dividing by zero. a may exceed b: InverseLerp(10, 0, 2.5) is
        // -7.5 / -10 = 0.75.
        return a == b ? 0.0f : Clamp01((v - a) / (b - a));
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude, but below about 8 the fixed 8e-6 takes
        // over, so values near zero can still match.
        return std::fabs(b - a) <
               std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Wraps t into [0, length).
    static float Repeat(float t, float length) {
        // floor makes negative input wrap upwards: t = -30 with length 360 gives -30 + 360 = 330.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // For t = 7 and length 5 this is 5 - |7 - 5| = 3, on the way back down.
        return length - std::fabs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        // From 10 to 350 Repeat gives 340, which becomes -20; exactly 180 stays positive.
        if (delta > 180.0f)
            delta -= 360.0f;
        return delta;
    }
    // The result is not wrapped: from 350 to 10 at t = 1 it is 370.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning target itself prevents overshoot and lands on the exact value.
        if (std::fabs(target - current) <= maxDelta)
            return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace engine
