#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

enum class TextureFormat { RGBA32, Alpha8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// A picture in memory: rows from the bottom up, 8 bits per channel. Changes reach the GPU after
// Apply(). Alpha8 textures hold one channel (font atlases); they read as white with that alpha.
class Texture2D : public Object {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 1; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Samples with bilinear filtering at normalized coordinates (clamped).
    Color GetPixelBilinear(float u, float v) const;
    void Fill(Color c);
    // Marks the pixels changed.
    void Apply() { ++version_; }
    // Grows or shrinks the picture, keeping the overlapping pixels.
    void Resize(int width, int height);
    std::uint64_t version() const { return version_; }

    // Reads a PNG file; nullptr with `error` set when it cannot.
    static std::unique_ptr<Texture2D> LoadPNG(const std::string& path, std::string* error);

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
