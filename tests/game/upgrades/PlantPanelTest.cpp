// The plant panel under the shop: one plant button for each plant kind of the areas open on the
// island in view, in the order the areas opened, following area purchases and island switches.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/upgrades/ShopController.h"
#include "tests/game/upgrades/UpgradeScene.h"

namespace upgrades_test {
namespace {

class PlantPanelTest : public UpgradeScene {
protected:
    // The plant kinds of the buttons shown, from left to right.
    std::vector<std::string> ShownPlants() {
        std::vector<std::pair<float, std::string>> shown;
        const std::string prefix = "FieldBuyButton_";
        Json ui = Dump()["ui"];
        for (auto& [name, element] : ui.items()) {
            if (name.rfind(prefix, 0) != 0 || !element["visible"].get<bool>())
                continue;
            EXPECT_FALSE(element["screen"].is_null()) << name << " is in view";
            float x = element["screen"].is_null() ? 1e9f : element["screen"][0].get<float>();
            shown.emplace_back(x, name.substr(prefix.size()));
        }
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> plants;
        for (auto& [x, plant] : shown)
            plants.push_back(plant);
        return plants;
    }
};

TEST_F(PlantPanelTest, ANewFarmOffersThePlantOfItsFirstArea) {
    LoadAndPlay(0);
    EXPECT_EQ(ShownPlants(), std::vector<std::string>{"Wheat"});
}

TEST_F(PlantPanelTest, TheOpenAreasPlantsAreListedInTheOrderTheAreasOpened) {
    SaveFarm(3, 0);
    LoadAndPlay(0);
    EXPECT_EQ(ShownPlants(), (std::vector<std::string>{"Wheat", "Corn", "Tomato"}));
}

TEST_F(PlantPanelTest, BuyingAnAreaAddsItsPlant) {
    LoadAndPlay(50);
    Json area = Dump()["islands"][0]["areas"][1];
    ASSERT_EQ(area["state"], "purchasable");
    Tap(area["screen"]);
    Frames(30);
    EXPECT_EQ(ShownPlants(), (std::vector<std::string>{"Wheat", "Corn"}));
}

TEST_F(PlantPanelTest, ThePanelFollowsTheIslandInViewAndBack) {
    SaveFarm(4, 2);
    LoadAndPlay(0);
    ASSERT_EQ(ShownPlants().size(), 4u);
    auto* panel = world->FindObjectOfType<tessel::ShopController>();
    ASSERT_NE(panel, nullptr);
    std::size_t made = panel->ExistButtons().size();

    MoveCameraOver(1);
    ASSERT_EQ(Dump()["activeIsland"], 1);
    EXPECT_EQ(ShownPlants(), (std::vector<std::string>{"DragonFruit", "Lavender"}));

    MoveCameraOver(0);
    EXPECT_EQ(ShownPlants(), (std::vector<std::string>{"Wheat", "Corn", "Tomato", "Carrot"}));
    EXPECT_EQ(panel->ExistButtons().size(), made) << "buttons are reused, not made again";
}

}  // namespace
}  // namespace upgrades_test
