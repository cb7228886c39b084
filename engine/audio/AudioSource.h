#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays sound clips from its object: one clip at a time (Play, Stop, Pause, looping) plus any
// number of overlapping one-shots. Sound advances on unscaled time, so a paused game (time scale
// 0) still sounds; the listener's pause (AudioListener) silences every source. A source that is
// disabled or destroyed stops.
class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;
    // Playback speed; 2 is an octave up.
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    // Play `clip` as soon as the source is enabled.
    bool playOnAwake = false;

    // Starts `clip` from its beginning.
    void Play();
    void Stop();
    // Holds the clip where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // The clip is playing (not paused, not finished).
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip.
    float time() const;
    // Plays `oneShot` once over whatever else this source plays, at `volumeScale` of its volume.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    // One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Adds `frames` samples of this source, times `gain`, into `out` (mono, at `frequency`);
    // with `out` null the source only moves on by that many samples.
    void MixInto(float* out, int frames, int frequency, float gain);

private:
    struct Voice {
        Ref<AudioClip> clip;
        double position = 0.0;  // in the clip's samples
        float volume = 1.0f;
    };
    static bool MixVoice(Voice& voice, float* out, int frames, double step, float gain, bool loops);

    Voice main_;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
