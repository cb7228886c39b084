/*
 * Turns WAV bytes into mono floats by walking the chunks after the 12-byte header, and writes mono
 * floats back as 16-bit samples behind a 44-byte header. ReadWav loads the whole file and leaves
 * the decoding to ParseWav. The output is filled in only once the format has passed its checks, so
 * a failed read leaves it as it was.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Little-endian on any host: bytes 44 AC 00 00 give 44100. The top byte is cast first because
// shifting it as an int could reach the sign bit.
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Divides by the size of each width's negative limit. 8-bit samples are unsigned around 128, so 0
// gives -1 and 255 gives 127/128. The default case is 24-bit, as ParseWav lets no other width
// through.
float Sample(const std::uint8_t* p, int bits) {
    switch (bits) {
        case 8:
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
        default: {
            std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
            // Extends the sign of 24 bits: FF FF FF is 16777215, and taking off 16777216 gives -1.
            if (v & 0x800000)
                v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
    }
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

bool Fail(std::string* error, const char* why) {
    if (error != nullptr)
        *error = why;
    return false;
}

}  // namespace

bool ParseWav(const std::vector<std::uint8_t>& bytes, WavData* out, std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a WAV file");
    int channels = 0;
    int bits = 0;
    int frequency = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        std::size_t size = U32(chunk + 4);
        std::size_t body = at + 8;
        // Compares with the bytes left instead of adding, so a huge size can't wrap around; the
        // loop condition keeps the subtraction from going below zero.
        if (size > bytes.size() - body)
            return Fail(error, "WAV chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16)
                return Fail(error, "WAV format chunk too short");
            if (U16(bytes.data() + body) != 1)
                return Fail(error, "WAV file is not PCM");
            channels = U16(bytes.data() + body + 2);
            frequency = static_cast<int>(U32(bytes.data() + body + 4));
            bits = U16(bytes.data() + body + 14);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk must come before the data: until it is read these are 0 and the
            // file is refused.
            if (channels <= 0 || frequency <= 0 || (bits != 8 && bits != 16 && bits != 24))
                return Fail(error, "WAV format missing or unsupported");
            // A stereo 16-bit frame is 4 bytes, so 10 bytes of data make 2 frames and the
            // incomplete tail is dropped.
            std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
            std::size_t frames = size / frameBytes;
            out->frequency = frequency;
            out->samples.assign(frames, 0.0f);
            const std::uint8_t* data = bytes.data() + body;
            if (channels == 1 && bits == 16) {
                for (std::size_t f = 0; f < frames; ++f)
                    out->samples[f] = static_cast<std::int16_t>(U16(data + 2 * f)) / 32768.0f;
                return true;
            }
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c)
                    sum += Sample(bytes.data() + body + f * frameBytes + c * (bits / 8), bits);
                out->samples[f] = sum / static_cast<float>(channels);
            }
            return true;
        }
        // An odd-sized chunk is followed by a padding byte: a 5-byte body moves on by 6.
        at = body + size + (size & 1);
    }
    return Fail(error, "WAV file has no sound data");
}

bool ReadWav(const std::string& path, WavData* out, std::string* error) {
    // Opened at its end, so the position is the file's size; -1 stands for a failed open. An empty
    // file gets past the read and is refused by ParseWav.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (size < 0 || !in.seekg(0) ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        if (error != nullptr)
            *error = "cannot read " + path;
        return false;
    }
    if (!ParseWav(bytes, out, error)) {
        if (error != nullptr)
            *error = path + ": " + *error;
        return false;
    }
    return true;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int frequency,
              std::string* error) {
    std::vector<std::uint8_t> out;
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Besides the samples, 4 bytes of WAVE, 24 of format chunk and 8 of data header follow the
    // size field.
    PutU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second, at 2 bytes for each mono frame.
    PutU32(out, static_cast<std::uint32_t>(frequency) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, dataBytes);
    for (float s : samples) {
        float clamped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps 1 within 16 bits, where 32768 would not fit; -1 becomes -32767.
        auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(out.data()),
                   static_cast<std::streamsize>(out.size()));
    if (!file) {
        if (error != nullptr)
            *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
