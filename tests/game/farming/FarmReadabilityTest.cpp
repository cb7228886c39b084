// The farm reads clearly from the island camera: no open cell beyond the mill's own footprint
// (the start cells under the tower) lies under a price tag or behind the tower on screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/SimulatedInput.h"
#include "game/grid/PriceTagFade.h"
#include "game/persistence/PrefManager.h"
#include "game/statedump/ScreenRect.h"
#include "tests/support/MainScene.h"

namespace farming_test {
namespace {

using Json = tessel::StateDump::Json;

class FarmReadabilityTest : public testing_support::PlayingSceneTest {
protected:
    // The open cells outside the footprint whose screen point a tag or the tower covers.
    std::vector<std::string> HiddenCells() {
        Json island = Dump()["islands"][0];
        std::vector<std::string> hidden;
        Json tower = island["mill"].is_null() ? Json() : island["mill"]["towerRect"];
        for (const Json& cell : island["cells"]) {
            if (!cell["open"].get<bool>() || cell["start"].get<bool>() || cell["screen"].is_null())
                continue;
            std::string name = std::to_string(cell["coords"][0].get<int>()) + "," +
                               std::to_string(cell["coords"][1].get<int>());
            if (tessel::RectContains(tower, cell["screen"]))
                hidden.push_back(name + " behind the tower");
            for (const Json& area : island["areas"]) {
                if (tessel::RectContains(area["tagRect"], cell["screen"]))
                    hidden.push_back(name + " under the tag of area " +
                                     std::to_string(area["type"].get<int>()));
            }
        }
        return hidden;
    }
};

TEST_F(FarmReadabilityTest, NoOpenCellHidesUnderAPriceTagOrBehindTheTower) {
    LoadAndPlay(100000);
    Frames(5);
    Json island = Dump()["islands"][0];
    ASSERT_FALSE(island["mill"]["towerRect"].is_null()) << "the tower is on screen";
    ASSERT_FALSE(island["areas"][1]["tagRect"].is_null()) << "the next area's tag is shown";
    EXPECT_TRUE(island["areas"][0]["tagRect"].is_null()) << "an open area shows no tag";
    EXPECT_EQ(HiddenCells(), std::vector<std::string>{});

    // With the next ring open, its cells and the tag of the one after.
    Tap(island["areas"][1]["screen"]);
    Advance(1.5f);
    ASSERT_EQ(Dump()["islands"][0]["areas"][1]["state"], "open");
    EXPECT_EQ(HiddenCells(), std::vector<std::string>{});
}

TEST_F(FarmReadabilityTest, PriceTagsStepBackWhileAPieceIsCarried) {
    tessel::PrefManager::SetTutorialActive(false);
    LoadAndPlay(1000);
    TapUi("FieldBuyButton_Wheat");
    Frames(10);
    std::vector<tessel::PriceTagFade*> tags;
    for (tessel::PriceTagFade* tag : world->FindObjectsOfType<tessel::PriceTagFade>(false))
        tags.push_back(tag);
    ASSERT_FALSE(tags.empty()) << "the next area's tag is shown";
    for (tessel::PriceTagFade* tag : tags)
        EXPECT_EQ(tag->alpha(), 1.0f);

    Json slot = Dump()["shop"][0];
    engine::SimulatedInput::Press(Feed(Point(slot["screen"])));
    engine::SimulatedInput::Move(Feed({540.0f, 900.0f}), 10);
    Frames(30);
    ASSERT_FALSE(Dump()["held"].is_null());
    for (tessel::PriceTagFade* tag : tags)
        EXPECT_LE(tag->alpha(), tessel::PriceTagFade::kCarriedAlpha) << "faded while carried";

    engine::SimulatedInput::Move(Feed(Point(slot["screen"])), 10);
    engine::SimulatedInput::Release();
    Frames(40);
    for (tessel::PriceTagFade* tag : tags)
        EXPECT_EQ(tag->alpha(), 1.0f) << "back once the piece is let go";
}

}  // namespace
}  // namespace farming_test
