/*
 * Checks the canvas scale factor and where elements end up on screen. The scale test calls a
 * static function and needs no world. The layout tests set a screen size, create a canvas, place
 * an element by anchors, pivot, position and size, and read back its pixel rectangle or its
 * anchored values. Positions and sizes are in canvas units, which the scale factor turns into
 * pixels, so the anchored values stay the same when the screen changes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

TEST(CanvasScaleTest, FollowsTheReferenceResolution) {
    struct Case {
        float w, h, match, expected;
    };
    // A match of 0 takes the width ratio and 1 the height ratio; 0.5 takes their geometric mean.
    // For 1536x2048 the ratios are 1.4222 and 1.0667, and the root of their product is 1.2317. A
    // screen with no width falls back to 1.
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},       {540, 960, 0.5f, 0.5f},
        {1440, 2560, 0.5f, 1.3333333f}, {1536, 2048, 0.0f, 1.4222222f},
        {1536, 2048, 1.0f, 1.0666667f}, {1536, 2048, 0.5f, 1.2316806f},
        {0, 1920, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFactorFor({c.w, c.h}, {1080, 1920}, c.match), c.expected, 1e-5f)
            << c.w << "x" << c.h << " match " << c.match;
    }
}

class LayoutTest : public testing_support::WorldTest {
protected:
    // Runs the layout straight away, so the new screen size takes effect without stepping a frame.
    void SetScreen(int w, int h) {
        Screen::Set(w, h, 160);
        world->System<CanvasSystem>().UpdateLayout();
    }
};

// Screen rectangles (pixels, origin bottom-left) of an element placed in a full-screen canvas.
TEST_F(LayoutTest, AnchorsPivotsAndScalingPlaceElementsOnScreen) {
    struct Case {
        const char* name;
        int screenW, screenH;
        // Where the anchors differ on an axis, size is added to the span between them: -140 on a
        // 1080 wide span gives 940.
        Vector2 anchorMin, anchorMax, pivot, position, size;
        float scale;
        Rect expected;  // x, y, width, height in pixels
    };
    // Each rectangle is the anchor point plus the position, less the pivot's share of the size.
    // For "top-left corner" y is 1920 - 30 - 100 = 1790. At 540x960 the scale is 0.5, so the same
    // element gets y = 960 - 15 - 50 = 895. Local scale grows about the pivot: 100 units at scale
    // 2 reach 100 to either side of 540, so x is 440.
    const Case cases[] = {
        {"centre",
         1080,
         1920,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         1,
         {440, 910, 200, 100}},
        {"top-left corner",
         1080,
         1920,
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {200, 100},
         1,
         {20, 1790, 200, 100}},
        {"bottom-right corner",
         1080,
         1920,
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {100, 50},
         1,
         {970, 10, 100, 50}},
        {"stretched along the top",
         1080,
         1920,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -90},
         {-140, 420},
         1,
         {70, 1410, 940, 420}},
        {"stretched with an inset",
         1080,
         1920,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -100},
         1,
         {50, 50, 980, 1820}},
        {"pivot at its corner",
         1080,
         1920,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 100},
         1,
         {540, 960, 100, 100}},
        {"scaled about its pivot",
         1080,
         1920,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         2,
         {440, 860, 200, 200}},
        {"top-left on a small phone",
         540,
         960,
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {200, 100},
         1,
         {10, 895, 100, 50}},
        {"top strip on a small phone",
         540,
         960,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -90},
         {-140, 420},
         1,
         {35, 705, 470, 210}},
        {"top-left on a tablet",
         1536,
         2048,
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {200, 100},
         1,
         {24.633611f, 1887.8815f, 246.33611f, 123.16806f}},
        {"top strip on a tablet",
         1536,
         2048,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -90},
         {-140, 420},
         1,
         {86.217640f, 1419.8429f, 1363.5647f, 517.30584f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::Set(c.screenW, c.screenH, 160);
        Canvas* canvas = UIFactory::CreateCanvas();
        RectTransform* holder = UIFactory::CreateElement("Holder", canvas->transform());
        // The holder fills the canvas, so the element is laid out through a nested parent while
        // its anchors still refer to the full screen.
        UIFactory::Stretch(holder);
        RectTransform* e = UIFactory::CreateElement("Element", holder->transform());
        UIFactory::Place(e, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        e->transform()->SetLocalScale({c.scale, c.scale, 1});
        world->System<CanvasSystem>().UpdateLayout();

        Rect r = RectTransformUtility::ScreenRect(e);
        EXPECT_NEAR(r.x, c.expected.x, 1e-2f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-2f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-2f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-2f);
        // Neither the canvas scale nor the element's own scale may leak into the anchored
        // position.
        EXPECT_EQ(e->anchoredPosition(), c.position);
        // Removed at once, so the next case does not share the world with this canvas.
        Object::DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(LayoutTest, ElementsKeepTheirAnchoredPositionWhenTheScreenChanges) {
    SetScreen(1080, 1920);
    Canvas* canvas = UIFactory::CreateCanvas();
    RectTransform* e = UIFactory::CreateElement("Money", canvas->transform());
    UIFactory::Place(e, {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {300, 120});
    // At scale 1 the top-right corner sits at (1080 - 40, 1920 - 60) = (1040, 1860); taking off
    // the size gives (740, 1740).
    EXPECT_EQ(RectTransformUtility::ScreenRect(e), Rect(740, 1740, 300, 120));

    SetScreen(720, 1600);  // a taller phone
    // Taken from the canvas, so the checks below test the anchoring and not the scale formula. The
    // margins to the top-right corner shrink with it.
    float s = canvas->scaleFactor();
    EXPECT_EQ(e->anchoredPosition(), Vector2(-40, -60));
    Rect r = RectTransformUtility::ScreenRect(e);
    EXPECT_NEAR(r.xMax(), 720 - 40 * s, 1e-3f);
    EXPECT_NEAR(r.yMax(), 1600 - 60 * s, 1e-3f);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    SetScreen(1080, 1920);
    Canvas* canvas = UIFactory::CreateCanvas();
    RectTransform* e = UIFactory::CreateElement("Toast", canvas->transform());
    UIFactory::Place(e, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 300}, {600, 100});
    Vector3 p = e->transform()->localPosition();
    // The anchors and the parent stay put, so moving the transform by 200 moves the anchored y
    // from 300 to 500.
    e->transform()->SetLocalPosition(p + Vector3{0, 200, 0});
    EXPECT_EQ(e->anchoredPosition(), Vector2(0, 500));

    // Offsets and sizes with the anchors as they are.
    e->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 800);
    EXPECT_FLOAT_EQ(e->rect().width, 800);
    // Moves the lower-left corner and leaves the upper-right one. The width of 800 about a central
    // pivot spans -400 to 400, so a left edge at -300 leaves 700.
    e->SetOffsetMin({-300, 450});
    EXPECT_EQ(e->offsetMin(), Vector2(-300, 450));
    EXPECT_FLOAT_EQ(e->rect().width, 700);
}

}  // namespace
