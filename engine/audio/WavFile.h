#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PCM WAV files, read in any common form and written as mono 16-bit.
struct WavData {
    std::vector<float> samples;  // mixed down to mono, -1..1
    int frequency = 0;
};

// Reads a PCM WAV file of 8, 16 or 24 bits and any channel count; false with `error` set when
// the file cannot be read or is not such a file.
[[nodiscard]] bool ReadWav(const std::string& path, WavData* out, std::string* error);
// Parses the bytes of such a file.
[[nodiscard]] bool ParseWav(const std::vector<std::uint8_t>& bytes, WavData* out,
                            std::string* error);
// Writes `samples` (clamped to -1..1) as a mono 16-bit PCM WAV file.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int frequency,
              std::string* error);

}  // namespace engine
