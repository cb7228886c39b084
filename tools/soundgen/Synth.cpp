/*
 * Sounds are built by addition into one mono float buffer: a note sums decaying sine partials,
 * shapes them with an envelope and adds the result to what the samples already hold. Times in
 * seconds become sample indexes through kRate, rounded down. Notes and noise can lengthen the
 * buffer and raise its peak, so scaling, folding and fading belong after the last of them.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

Track::Track(float seconds) : samples_(static_cast<std::size_t>(seconds * kRate) + 1, 0.0f) {}

void Track::Note(const Voice& voice, float start, float length, float hz, float level, float endHz,
                 float release) {
    // Zero, the default, means no glide; the replacement also keeps the ratio given to pow above
    // zero.
    if (endHz <= 0.0f)
        endHz = hz;
    auto first = static_cast<std::size_t>(start * kRate);
    float total = length + release;
    auto count = static_cast<std::size_t>(total * kRate);
    if (first + count > samples_.size())
        samples_.resize(first + count, 0.0f);
    // Each partial keeps a running phase, so a changing pitch bends the wave without a jump.
    std::vector<float> phases(voice.partials.size(), 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kRate;
        // The glide ends at `length` and the release holds `endHz`. Halfway from 440 to 880 Hz
        // gives 440 * 2^0.5, about 622 Hz.
        float along = std::min(t / std::max(length, 1e-4f), 1.0f);
        // Glide in equal steps of pitch, not of frequency.
        float pitch = hz * std::pow(endHz / hz, along);
        float envelope =
            t < voice.attack ? 0.5f - 0.5f * std::cos(3.14159265f * t / voice.attack) : 1.0f;
        // Multiplying keeps the attack factor, so a note released in mid-attack fades from the
        // level it had reached.
        if (t > length)
            envelope *= 0.5f + 0.5f * std::cos(3.14159265f * (t - length) / release);
        float sum = 0.0f;
        for (std::size_t p = 0; p < voice.partials.size(); ++p) {
            const Voice::Partial& partial = voice.partials[p];
            phases[p] += kTwoPi * pitch * partial.ratio / kRate;
            if (phases[p] > kTwoPi)
                phases[p] -= kTwoPi;
            float decay = std::exp(-t / (voice.decay * partial.decayScale));
            sum += std::sin(phases[p]) * partial.level * decay;
        }
        samples_[first + i] += sum * envelope * level;
    }
}

void Track::Noise(float start, float length, float level, float smoothing) {
    auto first = static_cast<std::size_t>(start * kRate);
    auto count = static_cast<std::size_t>(length * kRate);
    if (first + count > samples_.size())
        samples_.resize(first + count, 0.0f);
    // The fixed seed gives the same noise on every call, which keeps the output repeatable.
    std::uint32_t seed = 0x2545F491u;
    float low = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1.
        float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        low += (white - low) * smoothing;
        float t = static_cast<float>(i) / static_cast<float>(count);
        float envelope = std::sin(3.14159265f * t) * (1.0f - t);
        samples_[first + i] += low * envelope * level;
    }
}

void Track::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples_)
        loudest = std::max(loudest, std::fabs(s));
    // A silent track stays as it is, since scaling would divide by zero.
    if (loudest <= 0.0f)
        return;
    for (float& s : samples_)
        s *= peak / loudest;
}

void Track::WrapTo(float seconds) {
    auto length = static_cast<std::size_t>(seconds * kRate);
    // With a length of 100, sample 250 lands on 50; a track shorter than the loop is padded with
    // silence by the resize.
    for (std::size_t i = length; i < samples_.size(); ++i)
        samples_[i % length] += samples_[i];
    samples_.resize(length);
}

void Track::FadeOut(float seconds) {
    auto count = std::min(samples_.size(), static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count);
        samples_[samples_.size() - count + i] *= 0.5f + 0.5f * std::cos(3.14159265f * t);
    }
}

Voice Bell() {
    return {{{1.0f, 1.0f}, {2.0f, 0.35f, 0.6f}, {3.01f, 0.12f, 0.4f}, {4.2f, 0.05f, 0.25f}},
            0.003f,
            0.35f};
}

Voice Marimba() {
    return {{{1.0f, 1.0f}, {4.0f, 0.18f, 0.15f}, {10.0f, 0.04f, 0.06f}}, 0.002f, 0.22f};
}

Voice Pluck() {
    return {{{1.0f, 1.0f}, {2.0f, 0.3f, 0.5f}, {3.0f, 0.1f, 0.3f}}, 0.003f, 0.12f};
}

Voice SoftPad() {
    // The partial at 1.003 beats slowly against the first, about 1.3 times a second at 440 Hz.
    return {{{1.0f, 1.0f}, {2.0f, 0.18f}, {3.0f, 0.05f}, {1.003f, 0.6f}}, 0.6f, 4.0f};
}

Voice Blip() {
    return {{{1.0f, 1.0f}, {2.0f, 0.15f, 0.5f}}, 0.003f, 0.08f};
}

Voice Bass() {
    return {{{1.0f, 1.0f}, {2.0f, 0.25f, 0.5f}}, 0.01f, 0.5f};
}

}  // namespace soundgen
