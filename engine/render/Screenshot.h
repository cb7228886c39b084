#pragma once

#include <string>

namespace engine {

// Renders the current world's frame at Screen::width() x Screen::height() into a PNG file. Uses
// the open Window when there is one; otherwise makes an offscreen GLES 3 context for the moment
// (SDL's offscreen video driver, EGL on Mesa), so it works with no display at all. Returns false
// with `error` set when no GL context can be made or the file cannot be written.
bool RenderScreenshot(const std::string& pngPath, std::string* error);

// Whether an offscreen GLES 3 context can be made here (tests skip what needs one otherwise);
// `why` tells what failed.
bool CanCreateOffscreenContext(std::string* why);

}  // namespace engine
