#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/render/FrameData.h"
#include "engine/render/FramePacer.h"

namespace engine {

class GlesBackend;

struct WindowOptions {
    std::string title = "Tessel Isles";
    int width = 540;  // window size in screen points; portrait by default
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
};

// What the window saw from the player, in drawable pixels with the origin at the BOTTOM-LEFT
// (the engine's screen space). Mouse buttons other than the left one are ignored; touches carry
// their finger id (0, 1, ... in the order fingers went down) and are not repeated as mouse events.
struct WindowInputEvent {
    enum class Type {
        MouseDown,
        MouseMove,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,  // a finger taken away by the system (the browser's touchcancel)
        KeyDown,
        KeyUp,
        FocusLost  // the window stops receiving input: whatever is pressed is let go
    };
    Type type = Type::MouseMove;
    Vector2 position;
    int fingerId = 0;
    std::string key;  // key name for key events: "A".."Z", "0".."9", "Escape", "Space", ...
};

// The game's window: an SDL window with an OpenGL ES 3.0 context, drawing the current world.
//
//     auto window = Window::Open({}, &error);
//     window->SetInputSink(...);            // where pointer, touch and key events go
//     while (window->PumpEvents()) {        // false once the player closes the window
//         world.Step(dt);
//         if (window->visible()) {
//             window->Draw();               // the current world's frame
//             window->Present();            // shows it, then waits for the next frame's turn
//         } else {
//             window->WaitWhileHidden();    // sleeps until an event or a short while passed
//         }
//     }
//     window->SaveScreenshot("shot.png", &error);
//
// The window keeps Screen::width()/height() equal to its drawable size in pixels.
class Window {
public:
    // nullptr with `error` set when there is no display or no GLES 3 context. SDL's offscreen
    // and dummy drivers count as no display unless SDL_VIDEODRIVER names them.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The open window, if any.
    static Window* current();

    void SetInputSink(std::function<void(const WindowInputEvent&)> sink);
    // Handles pending events; false once the window was closed (or Application::Quit asked).
    // Minimised or hidden, the window pauses the game (Application::SetPaused(true)); restored
    // or shown, it resumes it.
    bool PumpEvents();
    // Draws the current world (a black screen without one).
    void Draw();
    // Shows the frame drawn, then waits until the next frame is due: the display's refresh rate
    // paces the frames, and at most FramePacer::kFallbackRate a second when the driver does not
    // wait for the display.
    void Present();
    // False while the window is hidden or minimised: nothing needs drawing then.
    bool visible() const;
    // Sleeps until an event arrives or `seconds` passed, without taking the event.
    void WaitWhileHidden(double seconds = 0.1);
    // Draws the current world into a picture of the drawable size and writes it as PNG.
    bool SaveScreenshot(const std::string& pngPath, std::string* error);

    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Draw calls and triangles of the last Draw.
    const FrameStats& stats() const;
    // Where the last Draw's time went: building the frame from the world (the game's own work on
    // the CPU) and handing it to the driver (the GL calls), in all and on this thread's CPU. A
    // software driver shades the vertices and sorts the triangles into tiles inside those calls,
    // on this thread, and at times waits in them for its own threads to draw the pixels so far:
    // the difference between the two is that wait (and, on a busy machine, time the thread was
    // kept off a core).
    struct DrawTimes {
        double buildSeconds = 0.0;
        double submitSeconds = 0.0;
        double submitCpuSeconds = 0.0;
    };
    const DrawTimes& lastDrawTimes() const { return drawTimes_; }
    GlesBackend& backend() { return *backend_; }

private:
    Window() = default;
    bool StartSdl(const WindowOptions& options, std::string* error);
    void MakeCurrent();
    void UpdateSize();
    void UpdateRefreshRate();
    void Emit(const WindowInputEvent& e);
    // Out of sight (minimised, hidden, the program sent to the background) the game pauses as a
    // phone app does (Application::SetPaused: it notes the time and saves); back in sight, it
    // goes on and offers what the farm made meanwhile.
    void SetAway(bool away);

    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<GlesBackend> backend_;
    std::function<void(const WindowInputEvent&)> sink_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    bool closed_ = false;
    FramePacer pacer_{0.0, true};
    DrawTimes drawTimes_;
};

// Turns an SDL key name into the engine's key name ("Left Shift" -> "LeftShift").
std::string EngineKeyName(const char* sdlName);

}  // namespace engine
