/*
 * Once a frame, in the Late phase, asks the device how many samples it wants, has the registered
 * sources mix that many into one buffer, applies the gain and submits the block. Control runs from
 * OnPhase to Mix to the device. Volume and pause set only a target: while the last block held
 * sound the gain glides there inside Mix, otherwise it jumps. The AudioListener functions forward
 * to the current world's system.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Falls back to the null device and so never returns null; together with the check in SetDevice
// this lets device_ be used without a test.
std::unique_ptr<AudioDevice> OpenDevice() {
    if (!Application::isHeadless() && platform::SoundMayStart()) {
        std::string error;
        if (std::unique_ptr<SdlAudioDevice> card = SdlAudioDevice::Open(&error))
            return card;
        Debug::LogWarning("no sound device, playing silently (" + error + ")");
    }
    return std::make_unique<NullAudioDevice>();
}

}  // namespace

AudioSystem::AudioSystem() : device_(OpenDevice()) {
    sources_.reserve(64);
    waitingToStart_ = !platform::SoundMayStart();
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Only a sound that is heard needs to glide to its new level.
    if (!sounding_ && !paused_)
        gain_ = masterVolume_;
}

void AudioSystem::SetPaused(bool paused) {
    // While sound is playing the gain is left alone, so that Mix can fade it; OnPhase stops mixing
    // once it reaches 0.
    paused_ = paused;
    if (!sounding_)
        gain_ = paused ? 0.0f : masterVolume_;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

// Sources are held by plain pointer and not owned. A second Add is ignored, since a source listed
// twice would be mixed twice.
void AudioSystem::Add(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

// An unknown source is ignored. Must not run from inside MixInto, because Mix is then iterating
// over sources_.
void AudioSystem::Remove(AudioSource* source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it != sources_.end())
        sources_.erase(it);
}

void AudioSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Late)
        return;
    // Where sound waits for the player's first touch (the browser), the card opens after it.
    if (waitingToStart_ && platform::SoundMayStart()) {
        waitingToStart_ = false;
        SetDevice(OpenDevice());
    }
    // Unscaled time, so the amount asked for does not follow a slowed or stopped game clock.
    int frames = device_->FramesWanted(World::Current().time.unscaledDeltaTime);
    float target = paused_ ? 0.0f : masterVolume_;
    // Fully faded out for a pause: nothing sounds and no source moves on.
    if (paused_ && gain_ == 0.0f)
        return;
    if (frames <= 0 || sources_.empty()) {
        gain_ = target;
        sounding_ = false;
        return;
    }
    Mix(frames, target);
}

void AudioSystem::Mix(int frames, float targetGain) {
    int frequency = device_->frequency();
    // Silence (no sound card, headless): the sources move on as they would, nothing is mixed.
    if (!device_->heard()) {
        for (AudioSource* source : sources_)
            source->MixInto(nullptr, frames, frequency, 1.0f);
        gain_ = targetGain;
        sounding_ = false;
        device_->Submit(nullptr, frames);
        return;
    }
    // The buffer only grows, so samples past `frames` may be left from a longer block; only the
    // first `frames` are cleared and submitted.
    if (buffer_.size() < static_cast<std::size_t>(frames))
        buffer_.resize(static_cast<std::size_t>(frames));
    std::fill(buffer_.begin(), buffer_.begin() + frames, 0.0f);
    for (AudioSource* source : sources_)
        source->MixInto(buffer_.data(), frames, frequency, 1.0f);
    // Volume changes and pauses glide over a few milliseconds instead of clicking.
    float step = 1.0f / (kGainGlideSeconds * static_cast<float>(frequency));
    sounding_ = false;
    for (int i = 0; i < frames; ++i) {
        // Tested before the gain is applied, so a block faded to nothing still counts as sounding.
        sounding_ = sounding_ || buffer_[i] != 0.0f;
        if (gain_ < targetGain)
            gain_ = std::min(targetGain, gain_ + step);
        else if (gain_ > targetGain)
            gain_ = std::max(targetGain, gain_ - step);
        // Several sources can add up to more than 1, hence the clamp.
        buffer_[i] = std::clamp(buffer_[i] * gain_, -1.0f, 1.0f);
    }
    if (!sounding_)
        gain_ = targetGain;
    device_->Submit(buffer_.data(), frames);
}

float AudioListener::volume() {
    return World::Current().System<AudioSystem>().masterVolume();
}

void AudioListener::SetVolume(float volume) {
    World::Current().System<AudioSystem>().SetMasterVolume(volume);
}

bool AudioListener::pause() {
    return World::Current().System<AudioSystem>().paused();
}

void AudioListener::SetPause(bool paused) {
    World::Current().System<AudioSystem>().SetPaused(paused);
}

}  // namespace engine
