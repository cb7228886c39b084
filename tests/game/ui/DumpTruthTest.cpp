#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/upgrades/UpgradeScene.h"

// The dump says what a player sees: a plant button its row has scrolled out of sight is not
// visible and has no point to tap, until the row brings it back.

namespace {

using upgrades_test::Json;

class DumpTruthTest : public upgrades_test::UpgradeScene {
protected:
    // The plant buttons in the order the row shows them, with what the dump says of each.
    std::vector<std::pair<std::string, Json>> PlantButtons() {
        std::vector<std::pair<std::string, Json>> buttons;
        Json ui = Dump()["ui"];
        for (auto it = ui.begin(); it != ui.end(); ++it) {
            if (it.key().rfind("FieldBuyButton_", 0) == 0)
                buttons.emplace_back(it.key(), it.value());
        }
        return buttons;
    }
};

TEST_F(DumpTruthTest, APlantButtonScrolledOutOfItsRowIsNotVisible) {
    SaveFarm(6, 0);
    LoadAndPlay(0);
    Frames(30);
    std::vector<std::pair<std::string, Json>> buttons = PlantButtons();
    ASSERT_GE(buttons.size(), 6u) << "a plant for each open area";
    const auto& [lastName, last] = buttons.back();
    EXPECT_FALSE(last["visible"].get<bool>()) << lastName << " lies beyond the row's end";
    EXPECT_FALSE(last["interactable"].get<bool>());
    EXPECT_TRUE(last["screen"].is_null());
    EXPECT_TRUE(buttons.front().second["visible"].get<bool>());

    // The row scrolled by the finger brings it into sight.
    Json first = buttons.front().second["screen"];
    Drag(Point(buttons[3].second["screen"]), Point(first), 20);
    Frames(60);
    Json after = Dump()["ui"][lastName];
    EXPECT_TRUE(after["visible"].get<bool>()) << lastName << " has scrolled into the row";
    EXPECT_FALSE(after["screen"].is_null());
}

}  // namespace
