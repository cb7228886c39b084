#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/DemoScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/PngFile.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const PngImage& img, int x, int yFromBottom) {
    int row = img.height - 1 - yFromBottom;
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(row) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

class ScreenshotTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        std::string why;
        if (!CanCreateOffscreenContext(&why))
            GTEST_SKIP() << "no GLES 3 context can be created here: " << why;
    }
};

TEST_F(ScreenshotTest, DemoPictureShowsThePanelWhereTheLayoutPutsIt) {
    Screen::Set(540, 960, 160);
    content::RegisterDemoScene(*world);
    world->LoadSceneNow("Demo");
    Frames(10);
    std::string path = dataDir.str() + "/demo.png";
    std::string error;
    ASSERT_TRUE(RenderScreenshot(path, &error)) << error;

    PngImage img;
    ASSERT_TRUE(ReadPng(path, &img, &error)) << error;
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);

    // Not one flat colour: sky, island, panel, text, button.
    std::set<int> colours;
    for (int y = 0; y < img.height; y += 7)
        for (int x = 0; x < img.width; x += 7) {
            Rgb c = PixelAt(img, x, y);
            colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    EXPECT_GT(colours.size(), 20u);

    // The panel: 940x420 reference units pinned 90 below the top centre, at half scale here.
    GameObject* panel = world->Find("Panel");
    ASSERT_NE(panel, nullptr);
    Rect r = RectTransformUtility::ScreenRect(panel->GetComponent<RectTransform>());
    EXPECT_NEAR(r.xMin(), 35.0f, 0.5f);
    EXPECT_NEAR(r.xMax(), 505.0f, 0.5f);
    EXPECT_NEAR(r.yMax(), 915.0f, 0.5f);
    EXPECT_NEAR(r.yMin(), 705.0f, 0.5f);

    // Inside its corners it is the panel's near-white; just outside, the sky's blue.
    const int inset = 22, outside = 10;
    const int insideX[] = {static_cast<int>(r.xMin()) + inset, static_cast<int>(r.xMax()) - inset};
    const int insideY[] = {static_cast<int>(r.yMin()) + inset, static_cast<int>(r.yMax()) - inset};
    for (int x : insideX)
        for (int y : insideY) {
            Rgb c = PixelAt(img, x, y);
            EXPECT_GE(c.r, 220) << x << "," << y;
            EXPECT_GE(c.g, 220) << x << "," << y;
            EXPECT_GE(c.b, 220) << x << "," << y;
        }
    const std::pair<int, int> beyond[] = {
        {static_cast<int>(r.center().x), static_cast<int>(r.yMax()) + outside},
        {static_cast<int>(r.xMin()) - outside, static_cast<int>(r.center().y)},
        {static_cast<int>(r.xMax()) + outside, static_cast<int>(r.center().y)}};
    for (auto [x, y] : beyond) {
        Rgb c = PixelAt(img, x, y);
        EXPECT_GT(c.b, c.r + 40) << x << "," << y;
    }
}

TEST_F(ScreenshotTest, UnwritablePathIsAnError) {
    std::string error;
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
    unsetenv("SDL_VIDEODRIVER");
    if (!window)
        GTEST_SKIP() << "no window on the offscreen driver: " << error;
    EXPECT_EQ(Window::current(), window.get());
    EXPECT_FALSE(window->visible()) << "a hidden window needs no drawing";
    EXPECT_EQ(Screen::width(), window->drawableWidth());
    EXPECT_EQ(Screen::height(), window->drawableHeight());

    std::vector<WindowInputEvent> seen;
    window->SetInputSink([&](const WindowInputEvent& e) { seen.push_back(e); });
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
