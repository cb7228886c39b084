/*
 * Opens a mono float output without a callback, so samples are queued by hand: FramesWanted tells
 * how far the queue is short of the lead, and Submit appends the samples mixed for it. The audio
 * subsystem started in Open is released by the destructor, or by Open itself when the device
 * fails.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
// Sound queued ahead of the speaker: enough to ride over a slow frame, little enough that a
// tap is heard at once.
constexpr double kLeadSeconds = 0.07;
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error != nullptr)
            *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to what the card uses, so the samples stay mono
    // floats. The device starts out paused.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error != nullptr)
            *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device, have.freq));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// One float is one frame because the sound is mono. At 44100 Hz the lead is 3087 frames, so with
// 1000 queued it asks for 2087; a fuller queue gives 0.
int SdlAudioDevice::FramesWanted(double /*seconds*/) {
    auto queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / sizeof(float));
    int lead = static_cast<int>(kLeadSeconds * frequency_);
    return std::max(0, lead - queued);
}

void SdlAudioDevice::Submit(const float* samples, int frames) {
    if (frames > 0)
        SDL_QueueAudio(device_, samples, static_cast<std::uint32_t>(frames * sizeof(float)));
}

}  // namespace engine
