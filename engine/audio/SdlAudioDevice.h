#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The sound card through SDL, fed from the main thread: each frame tops up SDL's queue to a
// little ahead of what is playing, so nothing runs on SDL's audio thread but SDL itself.
class SdlAudioDevice : public AudioDevice {
public:
    // nullptr with `error` set when there is no sound card to open.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
    ~SdlAudioDevice() override;

    int frequency() const override { return frequency_; }
    int FramesWanted(double seconds) override;
    void Submit(const float* samples, int frames) override;

private:
    SdlAudioDevice(std::uint32_t device, int frequency) : device_(device), frequency_(frequency) {}
    std::uint32_t device_;
    int frequency_;
};

}  // namespace engine
