// The plant panel under the shop: one plant button for each plant kind of the areas open on the
// island in view, in the order the areas opened, following area purchases and island switches.

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/camera/CameraMovement.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "game/upgrades/ShopController.h"
#include "tests/game/upgrades/UpgradeScene.h"

namespace upgrades_test {
namespace {

using tessel::ActionManager;
using tessel::AreaType;

class PlantPanelTest : public UpgradeScene {
protected:
    // Island1 open with `island1Areas` areas; Island2 open with `island2Areas` (none: locked).
    void SaveFarm(int island1Areas, int island2Areas) {
        tessel::GameData saved;
        for (int i = 0; i < 7; ++i) {
            tessel::Island island;
            island.islandType = static_cast<tessel::IslandType>(i);
            int areas = i == 0 ? island1Areas : i == 1 ? island2Areas : 0;
            island.isPurchased = areas > 0;
            for (int a = 1; a <= areas; ++a)
                island.activatedAreas.push_back(static_cast<AreaType>(a));
            saved.islands.push_back(island);
        }
        std::ofstream(dataDir.path() / "GameData.json") << tessel::WriteGameDataDocument(saved);
    }
    void MoveCameraOver(int island) {
        auto* camera = tessel::CameraMovement::Instance();
        engine::Vector3 at = camera->transform()->position();
        at.x = ActionManager::GetPlayGridController.Ask(static_cast<tessel::IslandType>(island))
                   ->transform()
                   ->position()
                   .x;
        camera->transform()->SetPosition(at);
        Frames(3);
    }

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
