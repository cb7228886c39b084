/*
 * Plays clips by moving a fractional read position through their samples and adding the
 * interpolated values to the caller's buffer. Enabling a source registers it with the world's
 * AudioSystem, and every MixInto call advances its voices. The main voice obeys the playing and
 * paused flags; one-shots ignore both and stay in their list until they run out or the source is
 * disabled.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Play() {
    // The voice keeps its own reference, so assigning `clip` later changes nothing until the next
    // Play.
    main_.clip = clip;
    main_.position = 0.0;
    playing_ = clip.get() != nullptr;
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    main_.position = 0.0;
}

void AudioSource::Pause() {
    if (playing_)
        paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

float AudioSource::time() const {
    const AudioClip* playingClip = main_.clip.get();
    if (!playing_ || playingClip == nullptr)
        return 0.0f;
    // The position counts the clip's own samples: 22050 in a clip of 44100 a second is 0.5
    // seconds.
    return static_cast<float>(main_.position / playingClip->frequency());
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr || oneShot->sampleCount() == 0)
        return;
    Voice voice;
    voice.clip = oneShot;
    voice.volume = volumeScale;
    oneShots_.push_back(std::move(voice));
}

void AudioSource::OnEnable() {
    World::Current().System<AudioSystem>().Add(this);
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
    oneShots_.clear();
    if (AudioSystem* system = World::Current().FindSystem<AudioSystem>())
        system->Remove(this);
}

void AudioSource::OnDestroy() {
    if (AudioSystem* system = World::Current().FindSystem<AudioSystem>())
        system->Remove(this);
}

bool AudioSource::MixVoice(Voice& voice, float* out, int frames, double step, float gain,
                           bool loops) {
    const AudioClip* source = voice.clip.get();
    if (source == nullptr)
        return false;
    const std::vector<float>& samples = source->samples();
    const double count = static_cast<double>(samples.size());
    if (count == 0.0)
        return false;
    // `step` arrives as pitch over output frequency and becomes clip samples per output sample: a
    // 22050 clip at pitch 1 into 44100 moves 0.5 each time.
    step *= static_cast<double>(source->frequency());
    if (out == nullptr) {
        // Where the loop below would end, without reading a sample: a voice that runs out
        // during these frames ends; a looping one wraps each time it passes the end.
        double position = voice.position + static_cast<double>(frames) * step;
        if (!loops) {
            if (frames > 0 && position - step >= count)
                return false;
            voice.position = position;
            return position < count;
        }
        // Tests the last place read, so a position exactly at the end is kept: 10 samples, step 1
        // and 10 frames from 0 leave 10, not 0.
        while (position - step >= count)
            position -= count;
        voice.position = position;
        return true;
    }
    float level = gain * voice.volume;
    double position = voice.position;
    for (int i = 0; i < frames; ++i) {
        if (position >= count) {
            if (!loops)
                return false;
            position -= count;
        }
        auto index = static_cast<std::size_t>(position);
        float fraction = static_cast<float>(position - static_cast<double>(index));
        float a = samples[index];
        // The last sample blends into the first when looping and into itself otherwise.
        std::size_t nextIndex = index + 1 < samples.size() ? index + 1 : (loops ? 0 : index);
        float b = samples[nextIndex];
        out[i] += (a + (b - a) * fraction) * level;
        position += step;
    }
    voice.position = position;
    return !(position >= count && !loops);
}

void AudioSource::MixInto(float* out, int frames, int frequency, float gain) {
    if (frequency <= 0)
        return;
    // Muting only zeroes the level; the voices still advance and finish on time.
    float level = mute ? 0.0f : gain * volume;
    // A pitch of zero or below gives a step of 0, which holds the voices in place.
    double step = static_cast<double>(pitch > 0.0f ? pitch : 0.0f) / frequency;
    if (playing_ && !paused_) {
        if (!MixVoice(main_, out, frames, step, level, loop))
            Stop();
    }
    // Closes the gaps in place and in order: if the second of three one-shots ends, the third
    // moves to slot 1 and the resize drops the tail.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < oneShots_.size(); ++i) {
        if (MixVoice(oneShots_[i], out, frames, step, level, false)) {
            if (kept != i)
                oneShots_[kept] = std::move(oneShots_[i]);
            ++kept;
        }
    }
    oneShots_.resize(kept);
}

}  // namespace engine
