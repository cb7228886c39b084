/*
 * Renders the demo scene to a PNG, reads the file back and compares its pixels with the rectangle
 * the UI layout reports for the panel. Layout and picture therefore have to agree with each other
 * as well as with the expected numbers. Where no offscreen context can be created, the fixture
 * skips the test before its body runs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/DemoScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/PngFile.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

struct Rgb {
    int r, g, b;
};

// Takes y counted from the bottom, as the layout does, and flips it because image rows start at
// the top: in a 960 high picture y = 0 is row 959. The caller must keep x and y inside the
// picture.
Rgb PixelAt(const PngImage& img, int x, int yFromBottom) {
    int row = img.height - 1 - yFromBottom;
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(row) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

class DemoSceneTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        std::string why;
        if (!CanCreateOffscreenContext(&why))
            GTEST_SKIP() << "no GLES 3 context can be created here: " << why;
    }
};

TEST_F(DemoSceneTest, PictureShowsThePanelWhereTheLayoutPutsIt) {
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
            // Keeps the top four bits of each channel, so slight shading does not count as a new
            // colour: (200, 100, 50) becomes 0xC63.
            colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    EXPECT_GT(colours.size(), 20u);

    // The panel: 940x420 reference units pinned 90 below the top centre, at half scale here.
    GameObject* panel = world->Find("Panel");
    ASSERT_NE(panel, nullptr);
    Rect r = RectTransformUtility::ScreenRect(panel->GetComponent<RectTransform>());
    // At half scale the panel is 470x210. Centred in 540 it runs from 35 to 505, and 45 below the
    // top of 960 it runs from 915 down to 705.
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
        // No colour that passes the panel check can pass here: with red at 220 or more, blue can
        // exceed it by at most 35.
        EXPECT_GT(c.b, c.r + 40) << x << "," << y;
    }
}

}  // namespace
