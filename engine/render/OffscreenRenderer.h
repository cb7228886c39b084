#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameData.h"

namespace engine {

class GlesBackend;

// A GLES 3 context with nothing on screen, drawing into a picture of a fixed size: for
// screenshots without a window, benchmarks and tests. Uses SDL's offscreen video driver (EGL on
// Mesa) unless SDL video is already running, then a hidden window of that driver.
class OffscreenRenderer {
public:
    // nullptr with `error` set when no context can be made.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string* error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    void Render(const FrameData& frame);
    // Waits until the GPU has drawn everything handed to it.
    void Finish();
    // RGBA rows from the top down.
    std::vector<std::uint8_t> ReadPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    GlesBackend& backend() { return *backend_; }

private:
    OffscreenRenderer() = default;
    struct Context;
    std::unique_ptr<Context> context_;
    std::unique_ptr<GlesBackend> backend_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
