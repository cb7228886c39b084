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

std::function<void(bool)>& PageHiddenFunction() {
    static std::function<void(bool)> changed;
    return changed;
}

bool& PageHidden() {
    static bool hidden = false;
    return hidden;
}

bool& FramesRunning() {
    static bool running = false;
    return running;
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
    FramesRunning() = true;
    // A page hidden while it loaded waits to be shown before its first frame.
    PageHidden() = EM_ASM_INT({ return Module.tesselHidden ? 1 : 0; }) != 0;
    emscripten_set_main_loop(
        [] {
            static bool first = true;
            if (!FrameFunction()()) {
                FramesRunning() = false;
                emscripten_cancel_main_loop();
            }
            if (first) {
                first = false;
                // The page's scripts (and the browser test) read how long the page took to its
                // first frame.
                EM_ASM({ Module.tesselFirstFrameMs = performance.now(); });
            }
            if (PageHidden())
                emscripten_pause_main_loop();
        },
        0, 1);
}

bool TouchWasCancelled(long long fingerId) {
    return EM_ASM_INT(
               {
                   var cancelled = Module.tesselCancelledTouches;
                   if (!cancelled || !cancelled.has($0))
                       return 0;
                   cancelled.delete($0);
                   return 1;
               },
               static_cast<double>(fingerId)) != 0;
}

void OnPageHidden(std::function<void(bool hidden)> changed) {
    PageHiddenFunction() = std::move(changed);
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

void OnPageHidden(std::function<void(bool)>) {}

bool TouchWasCancelled(long long) {
    return false;
}

#endif

}  // namespace engine::platform

#ifdef __EMSCRIPTEN__
// Called by Module.tesselQuery: the named text, or "" for a name nothing exposed. The result
// stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessel_query(const char* name) {
    static std::string result;
    auto& texts = engine::platform::ExposedTexts();
    auto it = texts.find(name != nullptr ? name : "");
    result = it != texts.end() ? it->second() : std::string();
    return result.c_str();
}

// Called by the page (Platform.js) when it is hidden (1) or shown again (0). The program's own
// handler runs first on the way out (it saves) and first on the way back (it resets its clock).
extern "C" EMSCRIPTEN_KEEPALIVE void tessel_page_hidden(int hidden) {
    bool& current = engine::platform::PageHidden();
    if (current == (hidden != 0))
        return;
    current = hidden != 0;
    if (auto& changed = engine::platform::PageHiddenFunction())
        changed(current);
    if (!engine::platform::FramesRunning())
        return;
    if (current)
        emscripten_pause_main_loop();
    else
        emscripten_resume_main_loop();
}
#endif
