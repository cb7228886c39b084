/*
 * Opens the program's single SDL window with an OpenGL ES context, turns SDL events into engine
 * input events and shows the current world's frames. Open brings up SDL, the window, the context
 * and the backend in that order, undoing the earlier steps if a later one fails. In the main loop
 * PumpEvents keeps the sizes and refresh rate current and passes input to the sink, Draw hands a
 * frame to the backend, and Present swaps it and sleeps as the pacer asks. The drawable size is
 * shared by input conversion, drawing and screenshots.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/DriverMemory.h"
#include "engine/render/GlesBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Not an owner: Open sets it once everything has succeeded, and the destructor clears it, after
// which another window may be opened.
Window* g_current = nullptr;

// SDL reads these when it creates the window and the context, so they must be set before both.
void SetGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Gives stats() something lasting to refer to when there is no backend.
const FrameStats kNoStats{};

// CPU time this thread has used, in seconds; negative where the system cannot tell.
double ThreadCpuSeconds() {
    timespec now{};
    // The negative result lets Draw tell a missing clock from a thread that has used no time.
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return -1.0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

// Defined here so that the header needs no SDL types.
struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // SDL finger ids to our small ids, in the order fingers went down.
    std::map<SDL_FingerID, int> fingers;
};

// A null name gives an empty string, since the loop tests the pointer before reading from it.
std::string EngineKeyName(const char* sdlName) {
    std::string out;
    for (const char* c = sdlName; c != nullptr && *c != '\0'; ++c)
        if (*c != ' ')
            out.push_back(*c);
    return out;
}

// Starts SDL's video, opens the window and its GL context; false (and `error` says why) with
// nothing left open when it cannot.
bool Window::StartSdl(const WindowOptions& options, std::string* error) {
    DriverMemoryScope driverMemory;
    // SDL counts subsystem starts, so each failure after this point must be matched by one
    // SDL_QuitSubSystem with the same flags.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error != nullptr)
            *error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL may fall back to a driver that shows nothing; that is no window,
    // unless it was asked for by name (tests).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    // With the variable unset, a fallback to "offscreen" is refused; with
    // SDL_VIDEODRIVER=offscreen the names match and opening goes on.
    if (driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        (wanted == nullptr || std::strcmp(wanted, driver) != 0)) {
        if (error != nullptr)
            *error = "no display to open a window on";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Touches stay touches; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SetGlAttributes();
    // With high DPI allowed, the drawable can have more pixels than the window has points, which
    // is why UpdateSize keeps both sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    sdl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (sdl_->window == nullptr) {
        if (error != nullptr)
            *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    sdl_->context = SDL_GL_CreateContext(sdl_->window);
    if (sdl_->context == nullptr) {
        if (error != nullptr)
            *error = std::string("cannot create an OpenGL ES 3 context: ") + SDL_GetError();
        SDL_DestroyWindow(sdl_->window);
        // A null window tells the destructor that SDL is already shut down; otherwise the window
        // would be destroyed and the subsystem quit twice.
        sdl_->window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // The browser shows a frame at each of its animation frames; there is no swap to pace.
    if (!platform::kBrowser && options.vsync && SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    // An interval of 0 makes swaps return without waiting for the display.
    if (!platform::kBrowser && !options.vsync)
        SDL_GL_SetSwapInterval(0);
    // The interval is read back because a driver may refuse the one requested; the pacer must know
    // whether swaps really wait. The rate stays 0, meaning unknown, until Open calls
    // UpdateRefreshRate.
    pacer_ = FramePacer(0.0, options.vsync && SDL_GL_GetSwapInterval() != 0);
    return true;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    if (g_current != nullptr) {
        if (error != nullptr)
            *error = "a window is already open";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> w(new Window());
    w->sdl_ = std::make_unique<Sdl>();
    // On failure w is destroyed here with a null window, so its destructor closes nothing more.
    if (!w->StartSdl(options, error))
        return nullptr;
    // Needs the context that StartSdl has just created, which SDL also made current on this
    // thread.
    w->backend_ = GlesBackend::Create(error);
    if (!w->backend_) {
        DriverMemoryScope driverMemory;
        // The context goes before its window, and the window is then set to null so that the
        // destructor does not repeat this.
        SDL_GL_DeleteContext(w->sdl_->context);
        SDL_DestroyWindow(w->sdl_->window);
        w->sdl_->window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    g_current = w.get();
    // Done before the window is handed out, so the first Draw and the first pointer event already
    // have real sizes to work with.
    w->UpdateSize();
    w->UpdateRefreshRate();
    return w;
}

Window::~Window() {
    DriverMemoryScope driverMemory;
    if (sdl_ && sdl_->window != nullptr) {
        // The backend has to go while its context still exists and is current, so that its GL
        // calls reach the right one. Only then can the context, the window and SDL's video follow.
        SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
        backend_.reset();
        SDL_GL_DeleteContext(sdl_->context);
        SDL_DestroyWindow(sdl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (g_current == this)
        g_current = nullptr;
}

Window* Window::current() {
    return g_current;
}

const FrameStats& Window::stats() const {
    return backend_ ? backend_->stats() : kNoStats;
}

void Window::SetInputSink(std::function<void(const WindowInputEvent&)> sink) {
    sink_ = std::move(sink);
}

// Without a sink the event is dropped, but PumpEvents has still acted on closing, resizing and
// pausing.
void Window::Emit(const WindowInputEvent& e) {
    if (sink_)
        sink_(e);
}

void Window::MakeCurrent() {
    DriverMemoryScope driverMemory;
    SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
}

void Window::UpdateSize() {
    DriverMemoryScope driverMemory;
    SDL_GL_GetDrawableSize(sdl_->window, &drawableWidth_, &drawableHeight_);
    SDL_GetWindowSize(sdl_->window, &windowWidth_, &windowHeight_);
    // 96 stands in when SDL cannot tell the display's density.
    float dpi = 96.0f;
    float ddpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(sdl_->window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        dpi = ddpi;
    // The density is per screen point, while Screen counts drawable pixels: 96 dpi with a window
    // 540 wide and a drawable 1080 wide becomes 192. A zero width skips the division.
    if (windowWidth_ > 0)
        dpi *= static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    // Screen is set only while a world exists; the window's own sizes are updated either way.
    if (World::CurrentOrNull() != nullptr)
        Screen::Set(drawableWidth_, drawableHeight_, dpi);
}

void Window::UpdateRefreshRate() {
    DriverMemoryScope driverMemory;
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(sdl_->window);
    // mode is filled only when the call succeeds, so its rate is read only when known is true;
    // otherwise the pacer gets 0.
    bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
    pacer_.SetRefreshRate(known ? mode.refresh_rate : 0.0);
}

bool Window::PumpEvents() {
    SDL_Event e;
    // The scope covers just the SDL call, so the handlers below, including the sink and the world,
    // run outside it.
    auto poll = [&e] {
        DriverMemoryScope driverMemory;
        return SDL_PollEvent(&e) != 0;
    };
    // SDL gives mouse positions in window points from the top left; the engine wants drawable
    // pixels from the bottom left. In a 540x960 window with a 1080x1920 drawable, (100, 200)
    // becomes (200, 1920 - 400) = (200, 1520).
    auto toPixels = [this](float x, float y) {
        float sx = windowWidth_ > 0
                       ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_)
                       : 1.0f;
        float sy = windowHeight_ > 0
                       ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_)
                       : 1.0f;
        return Vector2(x * sx, static_cast<float>(drawableHeight_) - y * sy);
    };
    while (poll()) {
        WindowInputEvent out;
        switch (e.type) {
            case SDL_QUIT:
                // Only noted here: the rest of the queue is still handled, and the return value
                // reports the closing.
                closed_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                SetAway(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetAway(false);
                break;
            case SDL_WINDOWEVENT:
                // Handled in queue order, so pointer events after a resize are converted with the
                // new sizes.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateSize();
                // The window may now be on a display with another refresh rate, which the pacer
                // has to follow.
                if (e.window.event == SDL_WINDOWEVENT_MOVED ||
                    e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                    UpdateRefreshRate();
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    closed_ = true;
                if (e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    SetAway(true);
                if (e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    SetAway(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Another window in front may be the last the program sees of the player:
                    // what the engine holds is written out, and play goes on behind it.
                    if (World* world = World::CurrentOrNull())
                        world->ApplicationPaused();
                    // Fingers still down lose their ids, so their later moves and lifts find no
                    // entry and are dropped. The sink hears FocusLost instead, and the next finger
                    // down starts again from 0.
                    sdl_->fingers.clear();
                    out.type = WindowInputEvent::Type::FocusLost;
                    Emit(out);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL makes up from touches are skipped, as the same touch
                // already arrives as a finger event.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowInputEvent::Type::MouseDown
                                                         : WindowInputEvent::Type::MouseUp;
                out.position =
                    toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                Emit(out);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID)
                    break;
                out.type = WindowInputEvent::Type::MouseMove;
                out.position =
                    toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                Emit(out);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto& fingers = sdl_->fingers;
                // A new finger gets the smallest id not in use: with 0 and 1 down and 0 lifted,
                // the next finger becomes 0 again, not 2. A repeated down event for a known finger
                // keeps its id.
                if (e.type == SDL_FINGERDOWN && !fingers.count(e.tfinger.fingerId)) {
                    int id = 0;
                    // Each turn checks one candidate against all held ids. The break leaves before
                    // ++id runs, so id still holds the free number.
                    for (bool taken = true; taken; ++id) {
                        taken = false;
                        for (auto& [sdlId, ours] : fingers)
                            taken = taken || ours == id;
                        if (!taken)
                            break;
                    }
                    fingers[e.tfinger.fingerId] = id;
                }
                // A move or lift without a recorded down, such as after a focus loss, has no id
                // and is ignored.
                auto it = fingers.find(e.tfinger.fingerId);
                if (it == fingers.end())
                    break;
                out.fingerId = it->second;
                out.type = e.type == SDL_FINGERDOWN ? WindowInputEvent::Type::TouchDown
                           : e.type == SDL_FINGERUP ? WindowInputEvent::Type::TouchUp
                                                    : WindowInputEvent::Type::TouchMove;
                // SDL reports a touch the system cancelled as lifted; the page tells which.
                if (e.type == SDL_FINGERUP &&
                    platform::TouchWasCancelled(static_cast<long long>(e.tfinger.fingerId)))
                    out.type = WindowInputEvent::Type::TouchCancel;
                // Finger positions come as fractions of the window, so they are scaled by the
                // drawable size directly rather than through toPixels: (0.25, 0.25) on 1080x1920
                // gives (270, 1440).
                out.position = {e.tfinger.x * static_cast<float>(drawableWidth_),
                                static_cast<float>(drawableHeight_) -
                                    e.tfinger.y * static_cast<float>(drawableHeight_)};
                // The id was copied into out above, so the entry can go before the event is sent;
                // it is free again for the next finger.
                if (e.type == SDL_FINGERUP)
                    fingers.erase(it);
                Emit(out);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Holding a key down sends one KeyDown, not a stream of them.
                if (e.key.repeat != 0)
                    break;
                out.type = e.type == SDL_KEYDOWN ? WindowInputEvent::Type::KeyDown
                                                 : WindowInputEvent::Type::KeyUp;
                // The name comes from the key code, which follows the player's keyboard layout,
                // not from the key's physical place.
                out.key = EngineKeyName(SDL_GetKeyName(e.key.keysym.sym));
                Emit(out);
                break;
            default:
                break;
        }
    }
    // Reached only once the queue is empty; closed_ is not reset, so after a close each later call
    // returns false as well.
    return !closed_ && !Application::quitRequested();
}

void Window::Draw() {
    MakeCurrent();
    if (World* world = World::CurrentOrNull()) {
        using Clock = std::chrono::steady_clock;
        // Wall time is taken around both steps, but the thread's CPU time only around Render,
        // because only the submit part is split into work and waiting.
        auto start = Clock::now();
        const FrameData& frame = world->System<RenderSystem>().BuildFrame();
        auto built = Clock::now();
        double cpuBefore = ThreadCpuSeconds();
        backend_->Render(frame);
        double cpuAfter = ThreadCpuSeconds();
        drawTimes_.buildSeconds = std::chrono::duration<double>(built - start).count();
        drawTimes_.submitSeconds = std::chrono::duration<double>(Clock::now() - built).count();
        // The two clocks differ slightly, so the CPU time is capped at the wall time: 4.1 ms
        // against 4.0 ms is stored as 4.0, and the wait worked out from them cannot go below zero.
        // Where the CPU clock fails, the wall time is used and the wait reads as zero.
        drawTimes_.submitCpuSeconds = cpuBefore >= 0.0 && cpuAfter >= 0.0
                                          ? std::min(cpuAfter - cpuBefore, drawTimes_.submitSeconds)
                                          : drawTimes_.submitSeconds;
    } else {
        // One pass that clears colour and depth and draws nothing gives the black screen.
        // drawTimes_ keeps the values of the last world frame.
        FrameData empty;
        RenderPass pass;
        pass.viewport = {0, 0, static_cast<float>(drawableWidth_),
                         static_cast<float>(drawableHeight_)};
        pass.clearColor = pass.clearDepth = true;
        pass.background = Color::black();
        empty.passes.push_back(pass);
        backend_->Render(empty);
    }
}

void Window::Present() {
    using Clock = std::chrono::steady_clock;
    // The pacer works in plain seconds. Both times come from the same steady clock, so their
    // difference is not disturbed by changes to the system time.
    auto seconds = [](Clock::time_point t) {
        return std::chrono::duration<double>(t.time_since_epoch()).count();
    };
    auto before = Clock::now();
    {
        DriverMemoryScope driverMemory;
        SDL_GL_SwapWindow(sdl_->window);
    }
    auto after = Clock::now();
    // The pacer gets the moment the swap ended and how long it took, and answers with the time
    // still to wait. This must follow the swap, since a swap that waited for the display has used
    // up part of the frame.
    double sleep = pacer_.AfterSwap(seconds(after), seconds(after) - seconds(before));
    // The browser calls for each frame itself, so sleeping there would only hold up the page.
    if (sleep > 0.0 && !platform::kBrowser)
        std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

void Window::SetAway(bool away) {
    // In the browser the page's own visibility pauses and resumes the game
    // (platform::OnPageHidden); SDL's window events there follow it and are left alone.
    if (platform::kBrowser || World::CurrentOrNull() == nullptr)
        return;
    // Called for both window and app events, so one minimising can arrive here more than once with
    // the same value.
    Application::SetPaused(away);
}

bool Window::visible() const {
    Uint32 flags = SDL_GetWindowFlags(sdl_->window);
    return (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void Window::WaitWhileHidden(double seconds) {
    // The null event pointer leaves the event in the queue for the next PumpEvents. SDL takes
    // whole milliseconds: 0.1 becomes 100, and anything under 0.001 becomes 0, which does not
    // wait.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

bool Window::SaveScreenshot(const std::string& pngPath, std::string* error) {
    // The offscreen target is made through GL calls, so the context must be current before
    // BeginOffscreen, not just when Draw sets it.
    MakeCurrent();
    int w = drawableWidth_, h = drawableHeight_;
    if (!backend_->BeginOffscreen(w, h, error))
        return false;
    // This is an ordinary Draw, sent to the offscreen target, so it also replaces the stats and
    // the draw times of the last frame.
    Draw();
    // The pixels must be read before EndOffscreen, while the offscreen picture is still the
    // target. Writing the file needs only the copy in memory, so it comes after normal drawing is
    // restored.
    PngImage image{w, h, backend_->ReadPixels(w, h)};
    backend_->EndOffscreen();
    return WritePng(pngPath, image, error);
}

}  // namespace engine
