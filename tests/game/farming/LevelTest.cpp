#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/SimulatedInput.h"
#include "game/persistence/PrefManager.h"
#include "tests/game/shop/ShopScene.h"

// Levels come from pieces placed on the farm, counted over every session: the top bar's label
// shows a new level the moment it comes, with a short pop.

using namespace tessel;
using shop_test::Json;

namespace {

class LevelTest : public shop_test::ShopScene {
protected:
    // Where the finger lets go to put a single triangle on a free cell.
    engine::Vector2 FreeCellAim() {
        Json dump = Dump();
        const Json& cells = dump["islands"][0]["cells"];
        for (const Json& cell : cells) {
            if (!cell["open"].get<bool>() || !cell["empty"].get<bool>() ||
                cell["start"].get<bool>() || cell["direction"] != 0)
                continue;
            for (const Json& below : cells) {
                if (below["coords"][0] == cell["coords"][0] &&
                    below["coords"][1] == cell["coords"][1].get<int>() - 1 &&
                    !below["screen"].is_null())
                    return Point(below["screen"]);
            }
        }
        ADD_FAILURE() << "no free cell";
        return {};
    }
    void PlaceFromSlot(int slot) {
        std::size_t before = Dump()["islands"][0]["pieces"].size();
        Drag(Point(Slot(slot)["screen"]), FreeCellAim());
        ASSERT_EQ(Dump()["islands"][0]["pieces"].size(), before + 1) << "slot " << slot;
    }
    std::string LevelLabel() { return Dump()["ui"]["LevelText"]["text"].get<std::string>(); }
    // The scale of the badge the level label sits on.
    float LabelScale() { return world->Find("LevelArea")->transform()->localScale().x; }
};

TEST_F(LevelTest, PiecesPlacedInShortSessionsAddUpToALevelShownAtOnce) {
    remote->Set("tile_count_level_complete", "3");
    SaveFarm({Held(0, FieldShape::Dot), Held(1, FieldShape::Dot), Held(2, FieldShape::Dot)});
    LoadAndPlay(0);
    EXPECT_EQ(LevelLabel(), "Lv.1");
    PlaceFromSlot(0);
    PlaceFromSlot(1);
    EXPECT_EQ(LevelLabel(), "Lv.1");
    EXPECT_EQ(PrefManager::PlacedTileCount(), 2);

    // The session ends; the next one goes on from two pieces.
    TapUi("SettingsButton");
    Frames(20);
    TapUi("RestartButton");
    Frames(2);
    StartPlaying();
    Frames(2);
    EXPECT_EQ(LevelLabel(), "Lv.1");
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);
    engine::SimulatedInput::Press(Feed(Point(Slot(2)["screen"])));
    engine::SimulatedInput::Move(Feed(FreeCellAim()), 20);
    engine::SimulatedInput::Release();
    Frames(24);
    ASSERT_EQ(Dump()["islands"][0]["pieces"].size(), 3u);
    EXPECT_EQ(PrefManager::GetLevel(), 2);
    EXPECT_EQ(PrefManager::PlacedTileCount(), 0) << "a new count starts";
    EXPECT_EQ(LevelLabel(), "Lv.2") << "shown as soon as it changes";
    EXPECT_GT(LabelScale(), 1.05f) << "with a pop";
    Frames(30);
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f) << "that settles back";
}

}  // namespace
