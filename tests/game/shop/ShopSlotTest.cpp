#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/input/SimulatedInput.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "tests/game/shop/ShopScene.h"

using namespace tessel;
using shop_test::Json;

namespace {

constexpr int kWheat = static_cast<int>(PoolType::Wheat);
constexpr int kCorn = static_cast<int>(PoolType::Corn);

class ShopSlotTest : public shop_test::ShopScene {
protected:
    // A saved farm: Island1 with its first area, the slots holding `slots`.
    void SaveFarm(const std::vector<FieldSlotData>& slots, bool island2Open = false) {
        GameData saved;
        for (int i = 0; i < 7; ++i) {
            Island island;
            island.islandType = static_cast<IslandType>(i);
            island.isPurchased = i == 0 || (i == 1 && island2Open);
            if (island.isPurchased)
                island.activatedAreas = {AreaType::Area1};
            saved.islands.push_back(island);
        }
        saved.islands[0].fieldSlots = slots;
        std::ofstream(dataDir.path() / "GameData.json") << WriteGameDataDocument(saved);
    }
    static FieldSlotData Held(int slot, FieldShape shape, PoolType plant = PoolType::Wheat) {
        FieldSlotData data;
        data.slotIndex = slot;
        data.holdingShape = shape;
        data.holdingPlant = plant;
        return data;
    }
};

TEST_F(ShopSlotTest, ABoughtPieceFillsTheFirstFreeSlotAndTakesItsPrice) {
    LoadAndPlay(25);
    EXPECT_EQ(Shapes(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Dump()["ui"]["FieldBuyButton_Wheat"]["text"], "<size=25>+</size>2$");

    BuyWheat();
    EXPECT_EQ(Money(), 15);
    Json first = Slot(0);
    EXPECT_FALSE(first["shape"].is_null());
    EXPECT_EQ(first["plant"], kWheat);
    EXPECT_EQ(Shapes()[1], -1);
    EXPECT_EQ(SavedSlots(), ShownSlots());

    BuyWheat();
    EXPECT_EQ(Money(), 5) << "money equal to the price is enough";
    EXPECT_FALSE(Slot(1)["shape"].is_null());
    EXPECT_EQ(SavedSlots(), ShownSlots());

    BuyWheat();
    EXPECT_EQ(Money(), 5);
    EXPECT_EQ(Shapes()[2], -1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough money"});
}

TEST_F(ShopSlotTest, WithEverySlotFullAPurchaseSaysStorageIsFullAndTakesNothing) {
    SaveFarm({Held(0, FieldShape::Hexa), Held(1, FieldShape::L0), Held(2, FieldShape::Dot)});
    LoadAndPlay(100);
    EXPECT_EQ(Shapes(), (std::vector<int>{1, 8, 0}));
    BuyWheat();
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Storage is full"});
    EXPECT_EQ(Shapes(), (std::vector<int>{1, 8, 0}));
}

TEST_F(ShopSlotTest, APurchaseFillsTheFirstEmptySlotNotTheLastEmptied) {
    SaveFarm({Held(1, FieldShape::Hexa)});
    LoadAndPlay(100);
    BuyWheat();
    EXPECT_EQ(Shapes()[0] >= 0, true);
    BuyWheat();
    EXPECT_GE(Shapes()[2], 0);
    EXPECT_EQ(Money(), 80);
    EXPECT_EQ(SavedSlots(), ShownSlots());
}

TEST_F(ShopSlotTest, TapsTurnAPieceAlongItsFamilyAndKeepTheRecordInStep) {
    SaveFarm({Held(0, FieldShape::L3, PoolType::Corn), Held(1, FieldShape::Hexa)});
    LoadAndPlay(0);
    std::vector<int> seen;
    for (int tap = 0; tap < 6; ++tap) {
        TapSlot(0);
        seen.push_back(Slot(0)["shape"].get<int>());
        EXPECT_EQ(Slot(0)["plant"], kCorn) << "the plant stays";
        EXPECT_EQ(SavedSlots(), ShownSlots()) << "after tap " << tap + 1;
    }
    EXPECT_EQ(seen, (std::vector<int>{12, 13, 8, 9, 10, 11})) << "L4 L5 L0 L1 L2 and back to L3";

    TapSlot(1);
    EXPECT_EQ(Slot(1)["shape"], static_cast<int>(FieldShape::Hexa));
    EXPECT_EQ(Money(), 0) << "turning is free";
}

TEST_F(ShopSlotTest, APressThatMovesStartsADragAndNeverTurns) {
    SaveFarm({Held(0, FieldShape::L0)});
    LoadAndPlay(0);
    engine::Vector2 slot = Point(Slot(0)["screen"]);
    // Eleven pixels, slowly: the piece is lifted, not turned.
    engine::SimulatedInput::Press(Feed(slot));
    engine::SimulatedInput::Move(Feed({slot.x + 11.0f, slot.y}), 4);
    Frames(6);
    EXPECT_FALSE(Dump()["held"].is_null()) << "the finger carries the piece";
    engine::SimulatedInput::Release();
    Frames(30);
    EXPECT_TRUE(Dump()["held"].is_null());
    EXPECT_EQ(Slot(0)["shape"], static_cast<int>(FieldShape::L0)) << "back home, not turned";
    EXPECT_EQ(SavedSlots(), ShownSlots());
}

TEST_F(ShopSlotTest, APieceDraggedOntoTheIslandLeavesItsSlotAndItsRecord) {
    SaveFarm({Held(0, FieldShape::I0), Held(2, FieldShape::Hexa)});
    LoadAndPlay(0);
    Drag(Point(Slot(0)["screen"]), AimAt(15, 9), 30);
    EXPECT_EQ(Dump()["islands"][0]["pieces"].size(), 1u);
    EXPECT_EQ(Shapes(), (std::vector<int>{-1, -1, 1}));
    EXPECT_EQ(SavedSlots(), (std::vector<std::vector<int>>{{2, 1, kWheat}}));
}

TEST_F(ShopSlotTest, SlotsComeBackAfterARestart) {
    LoadAndPlay(40);
    BuyWheat();
    BuyWheat();
    TapSlot(1);
    std::vector<std::vector<int>> before = ShownSlots();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(SavedSlots(), before);

    world->System<engine::DeferredWrites>().Flush();
    Load();
    Frames(2);
    EXPECT_EQ(ShownSlots(), before);
    EXPECT_EQ(Money(), 20);
}

}  // namespace
