#pragma once

#include <vector>

// Small synthesis kit for the game's sounds: notes with soft envelopes mixed into a buffer.
namespace soundgen {

constexpr int kRate = 44100;

// Frequency of a MIDI note (69 = A4 = 440 Hz).
float NoteHz(int midi);

// How a note sounds: partials (multiples of the pitch with their levels), its attack and its
// exponential decay (seconds to fall to about a third).
struct Voice {
    struct Partial {
        float ratio;
        float level;
        float decayScale = 1.0f;  // higher partials die faster when below 1
    };
    std::vector<Partial> partials;
    float attack = 0.004f;
    float decay = 0.2f;
};

// A buffer of mono samples that notes are added into.
class Track {
public:
    explicit Track(float seconds);
    // Adds a note at `start` seconds lasting `length` seconds (then faded out over `release`),
    // gliding from `hz` to `endHz`.
    void Note(const Voice& voice, float start, float length, float hz, float level,
              float endHz = 0.0f, float release = 0.03f);
    // Soft noise (low-passed) for pops and rustles.
    void Noise(float start, float length, float level, float smoothing);
    // Scales the whole track so that its loudest sample is `peak`.
    void Normalize(float peak);
    // Folds everything past `seconds` back onto the start (a seamless loop) and cuts there.
    void WrapTo(float seconds);
    // Fades the last `seconds` to zero so the sound never ends in a click.
    void FadeOut(float seconds);
    std::vector<float>& samples() { return samples_; }

private:
    std::vector<float> samples_;
};

// Voices used by the effects and the music.
Voice Bell();
Voice Marimba();
Voice Pluck();
Voice SoftPad();
Voice Blip();
Voice Bass();

}  // namespace soundgen
