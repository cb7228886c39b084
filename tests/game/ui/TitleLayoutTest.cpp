// The title keeps the farm readable on every screen: "TAP TO PLAY" stands between the next
// area's price tag and the shop, covering neither, on phones of several shapes and a tablet.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "tests/support/MainScene.h"

namespace ui_test {
namespace {

using Json = tessel::StateDump::Json;

struct TitleScreen {
    int width, height;
    float dpi;
};

class TitleLayoutTest : public testing_support::MainSceneTest,
                        public ::testing::WithParamInterface<TitleScreen> {};

TEST_P(TitleLayoutTest, TapToPlayCoversNeitherThePriceTagNorTheShop) {
    const TitleScreen screen = GetParam();
    engine::Screen::Set(screen.width, screen.height, screen.dpi);
    Load();
    // The words breathe: look over a whole breath, at their largest too.
    for (int frame = 0; frame < 100; frame += 5) {
        Frames(5);
        Json dump = Dump();
        ASSERT_FALSE(dump["gameStarted"].get<bool>()) << "the title is up";
        const Json& label = dump["ui"]["Label"];
        ASSERT_EQ(label["text"], "TAP TO PLAY");
        ASSERT_TRUE(label["visible"].get<bool>());
        // The label's box as [x, y, width, height]; the tags' as [left, top, right, bottom].
        float top = label["rect"][1].get<float>();
        float bottom = top + label["rect"][3].get<float>();
        const Json& shop = dump["ui"]["ShopPanel"]["rect"];
        EXPECT_LE(bottom, shop[1].get<float>()) << "the words stay above the shop";
        int tags = 0;
        for (const Json& area : dump["islands"][0]["areas"]) {
            if (area["tagRect"].is_null())
                continue;
            ++tags;
            EXPECT_GE(top, area["tagRect"][3].get<float>())
                << "the words stay below the tag of area " << area["type"].get<int>();
        }
        EXPECT_EQ(tags, 1) << "the second area's tag is on screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleLayoutTest,
                         ::testing::Values(TitleScreen{1080, 1920, 420.0f},
                                           TitleScreen{1170, 2532, 460.0f},
                                           TitleScreen{1080, 2400, 420.0f},
                                           TitleScreen{1536, 2048, 264.0f}));

}  // namespace
}  // namespace ui_test
