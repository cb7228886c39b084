// The title keeps the farm readable: "TAP TO PLAY" stands below the second area's price tag and
// above the shop for a new player, on phones short and tall and on a tablet, and above the
// upgrade button that a returning player's title shows, on phones.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/persistence/PrefManager.h"
#include "tests/support/MainScene.h"

namespace ui_test {
namespace {

using Json = tessel::StateDump::Json;

struct TitleScreen {
    int width, height;
    float dpi;
};

class TitleLayoutTest : public testing_support::MainSceneTest,
                        public ::testing::WithParamInterface<TitleScreen> {
protected:
    // Loads the title on the screen of the case and checks `words` (the label's top and bottom)
    // against the dump over a whole breath of the words, at their largest too.
    template <typename Check>
    void OverABreath(Check check) {
        const TitleScreen screen = GetParam();
        engine::Screen::Set(screen.width, screen.height, screen.dpi);
        Load();
        for (int frame = 0; frame < 100; frame += 5) {
            Frames(5);
            Json dump = Dump();
            ASSERT_FALSE(dump["gameStarted"].get<bool>()) << "the title is up";
            const Json& label = dump["ui"]["Label"];
            ASSERT_EQ(label["text"], "TAP TO PLAY");
            ASSERT_TRUE(label["visible"].get<bool>());
            // The label's box is [x, y, width, height].
            float top = label["rect"][1].get<float>();
            check(dump, top, top + label["rect"][3].get<float>());
        }
    }
};

using NewGameTitleTest = TitleLayoutTest;
using ReturningTitleTest = TitleLayoutTest;

TEST_P(NewGameTitleTest, TapToPlayStandsBetweenThePriceTagAndTheShop) {
    OverABreath([](const Json& dump, float top, float bottom) {
        EXPECT_LE(bottom, dump["ui"]["ShopPanel"]["rect"][1].get<float>())
            << "the words stay above the shop";
        int tags = 0;
        for (const Json& area : dump["islands"][0]["areas"]) {
            if (area["tagRect"].is_null())
                continue;
            ++tags;
            // A tag's box is [left, top, right, bottom].
            EXPECT_GE(top, area["tagRect"][3].get<float>())
                << "the words stay below the tag of area " << area["type"].get<int>();
        }
        EXPECT_EQ(tags, 1) << "the second area's tag is on screen";
    });
}

TEST_P(ReturningTitleTest, TapToPlayStandsAboveTheUpgradeButton) {
    tessel::PrefManager::SetTutorialActive(false);
    OverABreath([](const Json& dump, float, float bottom) {
        const Json& upgrade = dump["ui"]["UpgradePanelButton"];
        ASSERT_TRUE(upgrade["visible"].get<bool>()) << "a returning player's title shows it";
        EXPECT_LE(bottom, upgrade["rect"][1].get<float>()) << "the words stay above it";
    });
}

constexpr TitleScreen kPhone{1080, 1920, 420.0f};
constexpr TitleScreen kTallPhone{1170, 2532, 460.0f};
constexpr TitleScreen kLongPhone{1080, 2400, 420.0f};
constexpr TitleScreen kTablet{1536, 2048, 264.0f};

INSTANTIATE_TEST_SUITE_P(Screens, NewGameTitleTest,
                         ::testing::Values(kPhone, kTallPhone, kLongPhone, kTablet));
INSTANTIATE_TEST_SUITE_P(Phones, ReturningTitleTest,
                         ::testing::Values(kPhone, kTallPhone, kLongPhone));

}  // namespace
}  // namespace ui_test
