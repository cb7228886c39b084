#include "engine/render/Screenshot.h"

#include <SDL2/SDL.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/GlesBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// A hidden 1x1 window with a GLES 3 context, made for one picture and torn down after.
class OffscreenContext {
public:
    bool Open(std::string* error) {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            // No window: the offscreen driver needs no display. Fall back to the usual
            // drivers if this SDL lacks it.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_OVERRIDE);
                if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                    Fail(error, "cannot start any video driver");
                    return false;
                }
            }
            ownsVideo_ = true;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("offscreen", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_ == nullptr) {
            Fail(error, "cannot make a hidden window");
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ == nullptr) {
            Fail(error, "cannot create an OpenGL ES 3 context");
            return false;
        }
        return true;
    }

    ~OffscreenContext() {
        if (context_ != nullptr)
            SDL_GL_DeleteContext(context_);
        if (window_ != nullptr)
            SDL_DestroyWindow(window_);
        if (ownsVideo_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_OVERRIDE);
        }
    }

private:
    static void Fail(std::string* error, const std::string& what) {
        if (error != nullptr)
            *error = what + ": " + SDL_GetError();
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool ownsVideo_ = false;
};

}  // namespace

bool CanCreateOffscreenContext(std::string* why) {
    if (Window::current() != nullptr)
        return true;
    OffscreenContext context;
    if (!context.Open(why))
        return false;
    return GlesBackend::Create(why) != nullptr;
}

bool RenderScreenshot(const std::string& pngPath, std::string* error) {
    World* world = World::CurrentOrNull();
    if (world == nullptr) {
        if (error != nullptr)
            *error = "there is no world to draw";
        return false;
    }
    if (Window* window = Window::current())
        return window->SaveScreenshot(pngPath, error);
    OffscreenContext context;
    if (!context.Open(error))
        return false;
    std::unique_ptr<GlesBackend> backend = GlesBackend::Create(error);
    if (!backend)
        return false;
    int w = Screen::width(), h = Screen::height();
    if (!backend->BeginOffscreen(w, h, error))
        return false;
    backend->Render(world->System<RenderSystem>().BuildFrame());
    PngImage image{w, h, backend->ReadPixels(w, h)};
    backend->EndOffscreen();
    backend.reset();
    return WritePng(pngPath, image, error);
}

}  // namespace engine
