#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, rows from the TOP down, as PNG stores them.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

bool WritePng(const std::string& path, const PngImage& image, std::string* error);
[[nodiscard]] bool ReadPng(const std::string& path, PngImage* image, std::string* error);

}  // namespace engine
