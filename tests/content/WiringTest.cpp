// A scene built without a part another part needs stops at once and says what is missing,
// instead of coming up quietly without it (a shop without its dig button, lessons without
// their shop).
#include <gtest/gtest.h>

#include <functional>

#include "content/DigToolContent.h"
#include "content/MoneyView.h"
#include "content/TutorialContent.h"
#include "content/UpgradePanelContent.h"
#include "tests/support/TestWorld.h"

namespace {

class WiringDeathTest : public testing_support::WorldTest {};

TEST_F(WiringDeathTest, ABuilderMissingThePartItBuildsOnStopsWithWhatIsMissing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* part;
        std::function<void()> build;
        const char* message;
    };
    const Case cases[] = {
        {"dig button", [] { content::DigToolContent::Build(nullptr); },
         "the dig button is built on the FieldShop"},
        {"lessons", [] { content::TutorialContent::Build(nullptr); },
         "the lessons are built after the world camera, the first island and the shop"},
        {"upgrade cards", [] { content::UpgradePanelContent::Build(); },
         "the upgrade cards are built in the shell canvas's upgrade panel"},
        {"money flight", [] { content::BuildMoneyFlight(); },
         "the money flight is built on the shell canvas"},
    };
    for (const Case& c : cases)
        EXPECT_DEATH(c.build(), c.message) << c.part;
}

}  // namespace
