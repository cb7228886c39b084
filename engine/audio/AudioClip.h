#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A sound held in memory: mono samples from -1 to 1 at `frequency` samples a second.
class AudioClip : public Object {
public:
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int frequency);
    // Reads a PCM WAV file (8, 16 or 24 bit, any channel count, mixed down to mono). Returns
    // nullptr with `error` set when the file cannot be read or is not such a file.
    [[nodiscard]] static std::unique_ptr<AudioClip> Load(const std::string& path,
                                                         std::string* error);

    const std::vector<float>& samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    // Seconds.
    float length() const;

private:
    std::vector<float> samples_;
    int frequency_ = 44100;
};

}  // namespace engine
