/*
 * Tests saving pictures to disk and the window that feeds input to the program. One test asks for
 * a path that cannot be written and expects an error naming the file. The other opens a hidden
 * window, pushes SDL events into the queue, pumps them through to an input sink, saves a drawn
 * picture and finally quits. Both depend on an offscreen GLES context and are skipped where none
 * can be made.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/PngFile.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

class ScreenshotTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        std::string why;
        if (!CanCreateOffscreenContext(&why))
            GTEST_SKIP() << "no GLES 3 context can be created here: " << why;
    }
};

TEST_F(ScreenshotTest, UnwritablePathIsAnError) {
    std::string error;
    // The parent folders do not exist, so the file cannot be created whatever is drawn.
    EXPECT_FALSE(RenderScreenshot(dataDir.str() + "/no/such/folder/shot.png", &error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

// The window, opened on the offscreen driver: sizes the screen, hands on mouse events with the
// origin at the bottom-left, and stops on a quit request.
TEST_F(ScreenshotTest, WindowTranslatesEventsAndSavesPictures) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    WindowOptions options;
    options.width = 200;
    options.height = 300;
    options.hidden = true;
    auto window = Window::Open(options, &error);
    // SDL reads the variable when its video part starts, so it can be removed once the window is
    // open and does not affect later tests in the process.
    unsetenv("SDL_VIDEODRIVER");
    if (!window)
        GTEST_SKIP() << "no window on the offscreen driver: " << error;
    EXPECT_EQ(Window::current(), window.get());
    EXPECT_FALSE(window->visible()) << "a hidden window needs no drawing";
    EXPECT_EQ(Screen::width(), window->drawableWidth());
    EXPECT_EQ(Screen::height(), window->drawableHeight());

    std::vector<WindowInputEvent> seen;
    window->SetInputSink([&](const WindowInputEvent& e) { seen.push_back(e); });
    // SDL_PushEvent copies the event into the queue, which lets one struct be altered and pushed
    // three times.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 20;
    e.button.y = 30;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    e.button.button = SDL_BUTTON_RIGHT;  // ignored
    e.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&e);
    EXPECT_TRUE(window->PumpEvents());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, WindowInputEvent::Type::MouseDown);
    EXPECT_EQ(seen[1].type, WindowInputEvent::Type::MouseUp);
    // Events come in window units and positions go out in drawable pixels. With a drawable of 200
    // by 300 the scale is 1 and the click at (20, 30) arrives at (20, 270); at twice that size it
    // arrives at (40, 540).
    float scale = static_cast<float>(window->drawableWidth()) / 200.0f;
    EXPECT_FLOAT_EQ(seen[0].position.x, 20 * scale);
    EXPECT_FLOAT_EQ(seen[0].position.y, window->drawableHeight() - 30 * scale);

    window->Draw();
    window->Present();
    std::string path = dataDir.str() + "/window.png";
    ASSERT_TRUE(window->SaveScreenshot(path, &error)) << error;
    PngImage img;
    ASSERT_TRUE(ReadPng(path, &img, &error)) << error;
    EXPECT_EQ(img.width, window->drawableWidth());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
    window.reset();
    EXPECT_EQ(Window::current(), nullptr);
}

}  // namespace
