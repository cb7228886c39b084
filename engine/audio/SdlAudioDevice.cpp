#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

namespace engine {

namespace {
// Sound queued ahead of the speaker: enough to ride over a slow frame, little enough that a
// tap is heard at once.
constexpr double kLeadSeconds = 0.07;

// The sound libraries under SDL write their own lines to standard error while they look for a
// device (ALSA, with no sound card, writes eight). While the device is opened those lines go
// to a file of their own; when the device opens they are passed on, when it does not they are
// dropped, the caller's one warning saying what they would have said.
class QuietStandardError {
public:
    QuietStandardError() {
#ifndef __EMSCRIPTEN__
        std::fflush(stderr);
        held_ = std::tmpfile();
        saved_ = held_ != nullptr ? ::dup(STDERR_FILENO) : -1;
        if (saved_ >= 0 && ::dup2(::fileno(held_), STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
#endif
    }
    // Puts standard error back; what was written meanwhile is passed on when `passOn`.
    void End(bool passOn) {
#ifndef __EMSCRIPTEN__
        if (saved_ < 0) {
            Close();
            return;
        }
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
        if (passOn && held_ != nullptr) {
            std::rewind(held_);
            char buffer[512];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, held_)) > 0)
                std::fwrite(buffer, 1, n, stderr);
        }
#endif
        (void)passOn;
        Close();
    }
    ~QuietStandardError() {
        End(true);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    void Close() {
        if (held_ != nullptr)
            std::fclose(held_);
        held_ = nullptr;
    }
    std::FILE* held_ = nullptr;
    // Unused in the browser, where there is no standard error to hold.
    [[maybe_unused]] int saved_ = -1;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.End(false);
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
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error != nullptr)
            *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        quiet.End(false);
        return nullptr;
    }
    quiet.End(true);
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
