/*
 * Draws frames without a visible window, by pairing a hidden SDL window and its GL context with a
 * GLES backend that renders into a picture. Create builds these in a fixed order, context, then
 * backend, then target, because each step needs the one before; a failure at any step drops the
 * half-built object. Teardown runs the other way, with the backend going while its context still
 * exists.
 */
#include "engine/render/OffscreenRenderer.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/render/DriverMemory.h"
#include "engine/render/GlesBackend.h"

namespace engine {

// A hidden 1x1 window with a GLES 3 context.
struct OffscreenRenderer::Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool ownsVideo = false;

    bool Open(std::string* error) {
        DriverMemoryScope driverMemory;
        // SDL video is shared by the whole process, so it is started here only if nobody has done
        // so, and ownsVideo makes the destructor shut down only what Open started.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            // No window: the offscreen driver needs no display. Fall back to the usual drivers
            // if this SDL lacks it.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_OVERRIDE);
                if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                    return Fail(error, "cannot start any video driver");
            }
            ownsVideo = true;
        }
        // SDL reads these attributes while creating the window and context, so they must be set
        // first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("offscreen", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window == nullptr)
            return Fail(error, "cannot make a hidden window");
        gl = SDL_GL_CreateContext(window);
        if (gl == nullptr)
            return Fail(error, "cannot create an OpenGL ES 3 context");
        return true;
    }

    // Also runs after an Open that stopped halfway, hence a check for each piece. The context goes
    // before its window, and both before the video subsystem.
    ~Context() {
        DriverMemoryScope driverMemory;
        if (gl != nullptr)
            SDL_GL_DeleteContext(gl);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        if (ownsVideo) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_OVERRIDE);
        }
    }

    // Must directly follow the failing SDL call, since SDL_GetError reports the latest error.
    // Returning false lets Open fail in one statement.
    static bool Fail(std::string* error, const std::string& what) {
        if (error != nullptr)
            *error = what + ": " + SDL_GetError();
        return false;
    }
};

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height,
                                                             std::string* error) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->context_ = std::make_unique<Context>();
    if (!r->context_->Open(error))
        return nullptr;
    r->backend_ = GlesBackend::Create(error);
    if (!r->backend_)
        return nullptr;
    if (!r->backend_->BeginOffscreen(width, height, error))
        return nullptr;
    r->width_ = width;
    r->height_ = height;
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    DriverMemoryScope driverMemory;
    // GL calls act on the thread's current context, so this one is selected before the backend is
    // destroyed. Both checks matter when Create gave up early.
    if (context_ && context_->gl != nullptr)
        SDL_GL_MakeCurrent(context_->window, context_->gl);
    backend_.reset();  // before the context goes
}

void OffscreenRenderer::Render(const FrameData& frame) {
    {
        DriverMemoryScope driverMemory;
        // Another renderer or window may have made its own context current since the last frame.
        SDL_GL_MakeCurrent(context_->window, context_->gl);
    }
    backend_->Render(frame);
}

void OffscreenRenderer::Finish() {
    DriverMemoryScope driverMemory;
    glFinish();
}

std::vector<std::uint8_t> OffscreenRenderer::ReadPixels() const {
    return backend_->ReadPixels(width_, height_);
}

}  // namespace engine
