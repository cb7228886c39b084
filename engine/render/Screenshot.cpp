/*
 * Takes a picture of the current world, through the open window if there is one and otherwise
 * through an offscreen context that lives for this call.
 */
#include "engine/render/Screenshot.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace engine {

bool CanCreateOffscreenContext(std::string* why) {
    if (Window::current() != nullptr)
        return true;
    // The 4 x 4 context is a probe and is destroyed at the end of this statement.
    return OffscreenRenderer::Create(4, 4, why) != nullptr;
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
    int w = Screen::width(), h = Screen::height();
    std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Create(w, h, error);
    if (!renderer)
        return false;
    renderer->Render(world->System<RenderSystem>().BuildFrame());
    // The pixels are copied out first, because the reset below ends the context they come from.
    PngImage image{w, h, renderer->ReadPixels()};
    renderer.reset();
    return WritePng(pngPath, image, error);
}

}  // namespace engine
