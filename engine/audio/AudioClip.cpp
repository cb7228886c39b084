/*
 * Makes clips from samples in memory or from a WAV file. Load reads the file, names the clip after
 * it and finishes through Create.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavFile.h"

namespace engine {

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->samples_ = std::move(samples);
    // A frequency of zero or less becomes 44100, so length() never divides by zero.
    clip->frequency_ = frequency > 0 ? frequency : 44100;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
    WavData data;
    if (!ReadWav(path, &data, error))
        return nullptr;
    std::string name = path;
    std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    // Only the last extension goes: "sfx/hit.big.wav" becomes "hit.big". A leading dot is kept, so
    // ".wav" stays whole.
    if (dot != std::string::npos && dot > 0)
        name = name.substr(0, dot);
    return Create(std::move(name), std::move(data.samples), data.frequency);
}

float AudioClip::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(frequency_);
}

}  // namespace engine
