/*
 * Implements the platform calls twice, for the browser and for the desktop, and the preprocessor
 * picks one set. In the browser the page calls in from outside, so the frame function and the
 * exposed texts live in function-local statics that outlast the call that stored them.
 */
#include "engine/core/Platform.h"

#include <cstdlib>
#include <map>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::platform {

#ifdef __EMSCRIPTEN__

namespace {

std::function<bool()>& FrameFunction() {
    static std::function<bool()> frame;
    return frame;
}

std::map<std::string, std::function<std::string()>>& ExposedTexts() {
    static std::map<std::string, std::function<std::string()>> texts;
    return texts;
}

}  // namespace

// The page's side of these (the lasting store, the first touch) is in Platform.js.

bool HasDisplay() {
    return true;
}

void RunFrames(std::function<bool()> frame) {
    FrameFunction() = std::move(frame);
    // Emscripten takes a plain function pointer, so the lambda captures nothing and finds the
    // frame through FrameFunction(), which must be set first. The 0 selects the browser's own
    // animation rate; the 1 makes this call never return.
    emscripten_set_main_loop(
        [] {
            if (!FrameFunction()())
                emscripten_cancel_main_loop();
        },
        0, 1);
}

std::string DataRoot() {
    return "/persistent";
}

void DataChanged() {
    EM_ASM({
        if (Module.tesselPersist)
            Module.tesselPersist();
    });
}

std::string FontFolder() {
    return "/assets/fonts";
}

bool SoundMayStart() {
    return EM_ASM_INT({ return Module.tesselInteracted ? 1 : 0; }) != 0;
}

void ExposeText(const std::string& name, std::function<std::string()> text) {
    // A second text under the same name replaces the first. The function runs at each query, so
    // whatever it captures must still exist then.
    ExposedTexts()[name] = std::move(text);
}

#else

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x != nullptr && x[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

void RunFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

std::string DataRoot() {
    return "";
}

void DataChanged() {}

std::string FontFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

bool SoundMayStart() {
    return true;
}

void ExposeText(const std::string&, std::function<std::string()>) {}

#endif

}  // namespace engine::platform

#ifdef __EMSCRIPTEN__
// Called by Module.tesselQuery: the named text, or "" for a name nothing exposed. The result
// stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessel_query(const char* name) {
    static std::string result;
    auto& texts = engine::platform::ExposedTexts();
    // A null name is looked up as "", because a std::string cannot be built from null.
    auto it = texts.find(name != nullptr ? name : "");
    result = it != texts.end() ? it->second() : std::string();
    return result.c_str();
}
#endif
