#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::unique_ptr<AudioDevice> OpenDevice() {
    if (!Application::isHeadless()) {
        std::string error;
        if (std::unique_ptr<SdlAudioDevice> card = SdlAudioDevice::Open(&error))
            return card;
        Debug::LogWarning("No sound: " + error);
    }
    return std::make_unique<NullAudioDevice>();
}

}  // namespace

AudioSystem::AudioSystem() : device_(OpenDevice()) {
    sources_.reserve(64);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void AudioSystem::Add(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it != sources_.end())
        sources_.erase(it);
}

void AudioSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Late)
        return;
    int frames = device_->FramesWanted(World::Current().time.unscaledDeltaTime);
    if (paused_ || frames <= 0 || sources_.empty())
        return;
    Mix(frames);
}

void AudioSystem::Mix(int frames) {
    if (buffer_.size() < static_cast<std::size_t>(frames))
        buffer_.resize(static_cast<std::size_t>(frames));
    std::fill(buffer_.begin(), buffer_.begin() + frames, 0.0f);
    int frequency = device_->frequency();
    for (AudioSource* source : sources_)
        source->MixInto(buffer_.data(), frames, frequency, masterVolume_);
    for (int i = 0; i < frames; ++i)
        buffer_[i] = std::clamp(buffer_[i], -1.0f, 1.0f);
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
