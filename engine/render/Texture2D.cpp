/*
 * Stores a picture as one tightly packed byte array and converts between bytes and Color on
 * access. SetPixel and GetPixel share the same index formula; Fill and bilinear sampling go
 * through them, so both formats work there. Pixel writes leave the version alone until Apply(),
 * whereas Resize raises it itself.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PngFile.h"

namespace engine {

namespace {

std::uint8_t ToByte(float v) {
    // Rounds to nearest, so 0.5 becomes 128 (from 127.5); clamping first keeps the result within a
    // byte.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

// Sizes below 1 become 1, so there is always a pixel to clamp to; the zero fill makes a new RGBA32
// picture transparent black.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 0);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Writes outside the picture are dropped, unlike reads, which GetPixel clamps to the nearest
    // edge pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8) {
        pixels_[i] = ToByte(c.a);
        return;
    }
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8)
        return {1, 1, 1, pixels_[i] / 255.0f};
    return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half positions, hence the shift. With width 4, u = 0.5 gives 1.5: an
    // even mix of columns 1 and 2.
    float fx = Mathf::Clamp01(u) * static_cast<float>(width_) - 0.5f;
    float fy = Mathf::Clamp01(v) * static_cast<float>(height_) - 0.5f;
    // Floor, not a plain cast: u = 0 gives -0.5, which must become column -1 with weight 0.5.
    // GetPixel then clamps both columns to 0.
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0);
    float ty = fy - static_cast<float>(y0);
    Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::Fill(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, c);
}

void Texture2D::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<std::uint8_t> next(static_cast<std::size_t>(width) * height * bytesPerPixel(), 0);
    int bpp = bytesPerPixel();
    // Copied row by row because the row length changes with the width. The bottom-left corner
    // stays in place, and added area stays zero.
    for (int y = 0; y < std::min(height, height_); ++y) {
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ * bpp,
                    std::min(width, width_) * bpp,
                    next.begin() + static_cast<std::ptrdiff_t>(y) * width * bpp);
    }
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
    ++version_;
}

std::unique_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path, std::string* error) {
    PngImage image;
    if (!ReadPng(path, &image, error))
        return nullptr;
    auto texture = std::make_unique<Texture2D>(image.width, image.height);
    std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // PNG rows run top down; textures bottom up.
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(image.height - 1 - y) * row,
                    row, texture->pixels_.begin() + static_cast<std::ptrdiff_t>(y) * row);
    }
    texture->SetName(path);
    return texture;
}

}  // namespace engine
