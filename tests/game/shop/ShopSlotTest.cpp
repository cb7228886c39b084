/*
 * Follows pieces through the three shop slots: bought into the first free one, turned by a tap,
 * dragged out to the island or back home, and kept per island and across reloads. Later fixtures
 * cover awkward timing, the fixed pieces of the first run, and the switches that lock slots or
 * dragging. A typical test writes a farm, loads it, acts through simulated input or a raised
 * event, and then compares the dump with the saved records. Frames between the steps matter,
 * because turning and flying back take time and some tests act in the middle of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/SimulatedInput.h"
#include "game/camera/CameraMovement.h"
#include "game/core/ActionManager.h"
#include "game/fields/FieldController.h"
#include "game/grid/PlayGridController.h"
#include "game/shop/FieldButtonController.h"
#include "game/shop/FieldShopController.h"
#include "tests/game/shop/ShopScene.h"

using namespace tessel;
using shop_test::Json;

namespace {

constexpr int kWheat = static_cast<int>(PoolType::Wheat);
constexpr int kCorn = static_cast<int>(PoolType::Corn);

class ShopSlotTest : public shop_test::ShopScene {};

TEST_F(ShopSlotTest, ABoughtPieceFillsTheFirstFreeSlotAndTakesItsPrice) {
    // Wheat costs 10, so 25 pays for two pieces, leaving 15 and then 5; the third is refused for
    // money although slot 2 is free.
    LoadAndPlay(25);
    EXPECT_EQ(Shapes(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Dump()["ui"]["FieldBuyButton_Wheat"]["text"], "+2$");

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
    // As numbers Hexa is 1, L0 is 8 and Dot is 0, which the list below repeats in slot order.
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
    // Only checks that the slot is filled, not with which shape: zero is a real shape (Dot) and an
    // empty slot reads -1.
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
    // The L family runs from 8 to 13 and wraps: starting at L3 (11), two taps reach 13 and the
    // third goes on to 8.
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
    // AimAt places the finger one row below the anchor, on cell (15, 8), to put the anchor on (15,
    // 9).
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
    // Taken after the turn, so the comparison after loading covers the turned shape as well as the
    // purchases.
    std::vector<std::vector<int>> before = ShownSlots();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(SavedSlots(), before);

    // Saves are deferred, so any pending one is written out before the reload reads the file.
    world->System<engine::DeferredWrites>().Flush();
    Load();
    Frames(2);
    EXPECT_EQ(ShownSlots(), before);
    EXPECT_EQ(Money(), 20);
}

}  // namespace

namespace {

class ShopIslandTest : public shop_test::ShopScene {
protected:
    void MoveCameraOver(int island) {
        auto* grid = ActionManager::GetPlayGridController.Ask(static_cast<IslandType>(island));
        engine::Transform* camera = CameraMovement::Instance()->transform();
        // Only x changes, so the camera keeps its other coordinates while it moves over the
        // island's grid.
        engine::Vector3 at = camera->position();
        at.x = grid->transform()->position().x;
        camera->SetPosition(at);
        Frames(3);
    }
};

TEST_F(ShopIslandTest, EachIslandKeepsItsOwnSlots) {
    SaveFarm({Held(0, FieldShape::L3), Held(2, FieldShape::Hexa)}, true,
             {Held(1, FieldShape::T1, PoolType::Corn)});
    LoadAndPlay(0);
    EXPECT_EQ(Shapes(), (std::vector<int>{11, -1, 1}));
    MoveCameraOver(1);
    // Stops here if the island did not change, since the slots below would then be island 0's.
    ASSERT_EQ(Dump()["activeIsland"], 1);
    EXPECT_EQ(Shapes(), (std::vector<int>{-1, 21, -1}));
    EXPECT_EQ(Slot(1)["plant"], static_cast<int>(PoolType::Corn));
    EXPECT_FALSE(Slot(1)["screen"].is_null()) << "the shop follows the camera";

    MoveCameraOver(0);
    EXPECT_EQ(Shapes(), (std::vector<int>{11, -1, 1}));
    EXPECT_EQ(SavedSlots(0), ShownSlots());
    // Island 1 is not active now and ShownSlots covers only the active island, so its record is
    // spelled out: slot 1, T1 (21), corn.
    EXPECT_EQ(SavedSlots(1), (std::vector<std::vector<int>>{{1, 21, kCorn}}));
}

}  // namespace

namespace {

class ShopOddInputTest : public shop_test::ShopScene {};

TEST_F(ShopOddInputTest, TapsAndDragsOnAnEmptySlotDoNothing) {
    SaveFarm({Held(1, FieldShape::Hexa)});
    LoadAndPlay(10);
    TapSlot(0);
    Drag(Point(Slot(0)["screen"]), AimAt(15, 9));
    EXPECT_EQ(Shapes(), (std::vector<int>{-1, 1, -1}));
    EXPECT_TRUE(Dump()["held"].is_null());
    EXPECT_TRUE(Dump()["islands"][0]["pieces"].empty());
    EXPECT_EQ(Money(), 10);
    EXPECT_EQ(SavedSlots(), ShownSlots());
}

TEST_F(ShopOddInputTest, TwoPurchasesInOneFrameFillOneSlotEachWhileThereIsRoom) {
    SaveFarm({Held(0, FieldShape::Hexa), Held(2, FieldShape::L0)});
    LoadAndPlay(100);
    std::vector<std::string> refusals;
    auto refused = [&refusals](const std::string& why) { refusals.push_back(why); };
    // Raised directly, with no frame between, so both purchases meet the same moment: the first
    // takes slot 1, the only free one, and the second is refused without charge, 100 - 10 = 90.
    ActionManager::BuyButtonPressed.Raise(PoolType::Wheat, 10, refused, FieldShape::None, nullptr);
    ActionManager::BuyButtonPressed.Raise(PoolType::Wheat, 10, refused, FieldShape::None, nullptr);
    Frames(2);
    EXPECT_EQ(refusals, std::vector<std::string>{"Storage is full"});
    EXPECT_EQ(Money(), 90) << "only the piece that found a slot is paid for";
    EXPECT_GE(Shapes()[1], 0);
    EXPECT_EQ(SavedSlots(), ShownSlots());
}

TEST_F(ShopOddInputTest, APurchaseWhileAPieceIsHeldGoesToAnotherSlot) {
    SaveFarm({Held(0, FieldShape::I0)});
    LoadAndPlay(100);
    engine::Vector2 from = Point(Slot(0)["screen"]);
    engine::Vector2 to = AimAt(15, 9);
    engine::SimulatedInput::Press(Feed(from));
    engine::SimulatedInput::Move(Feed(to), 10);
    Frames(12);
    ASSERT_FALSE(Dump()["held"].is_null());
    // A second finger on the plant button while the first carries the piece.
    ActionManager::BuyButtonPressed.Raise(PoolType::Corn, 10, nullptr, FieldShape::Hexa, nullptr);
    // Slot 0's piece is in the air but the slot is still its home, so the purchase must not take
    // it.
    EXPECT_EQ(Slot(1)["shape"], static_cast<int>(FieldShape::Hexa));
    engine::SimulatedInput::Release();
    Frames(4);
    EXPECT_EQ(Dump()["islands"][0]["pieces"].size(), 1u);
    EXPECT_EQ(Shapes(), (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(Money(), 90);
    EXPECT_EQ(SavedSlots(), ShownSlots());
}

TEST_F(ShopOddInputTest, ATapOnAPieceFlyingBackPutsItHomeAndTurnsIt) {
    SaveFarm({Held(0, FieldShape::L0)});
    LoadAndPlay(0);
    engine::Vector2 slot = Point(Slot(0)["screen"]);
    // Dropped on closed land two rows out from the open ring, where nothing in reach fits: it
    // flies back.
    Drag(slot, AimAt(15, 12), 10);
    // The slot still reports its piece during the flight back, and no frames are added before the
    // tap so that it comes mid-flight.
    EXPECT_EQ(Slot(0)["shape"], static_cast<int>(FieldShape::L0));
    Tap(slot);
    Frames(10);
    EXPECT_EQ(Slot(0)["shape"], static_cast<int>(FieldShape::L1));
    EXPECT_TRUE(Dump()["held"].is_null());
    EXPECT_EQ(world->FindObjectsOfType<FieldController>(true).size(), 1u);
    EXPECT_EQ(SavedSlots(), ShownSlots());
}

TEST_F(ShopOddInputTest, APurchaseNeverLandsInASlotThatIsTurning) {
    SaveFarm({Held(0, FieldShape::L0)});
    LoadAndPlay(100);
    // Sent straight to the input instead of through TapSlot, whose ten frames would let the turn
    // finish.
    engine::SimulatedInput::Tap(Feed(Point(Slot(0)["screen"])));
    Frames(2);  // the turn has begun
    BuyWheat();
    Frames(10);
    EXPECT_EQ(Slot(0)["shape"], static_cast<int>(FieldShape::L1));
    EXPECT_GE(Shapes()[1], 0) << "the bought piece went to the next slot";
    EXPECT_EQ(world->FindObjectsOfType<FieldController>(true).size(), 2u);
    EXPECT_EQ(SavedSlots(), ShownSlots());
}

}  // namespace

namespace {

// The switch is text because remote values are strings; the same switch also decides which shape
// the first purchase after the lessons brings.
struct LessonCase {
    const char* discardSwitch;
    FieldShape firstPurchase;
};

class ShopLessonTest : public shop_test::ShopScene,
                       public ::testing::WithParamInterface<LessonCase> {};

TEST_P(ShopLessonTest, TheFirstRunHandsOutFixedPiecesWhateverIsAsked) {
    remote->Set("discard_button_status", GetParam().discardSwitch);
    // No farm is written beforehand, so this load counts as a first run and starts the lessons.
    PrefManager::SetMoney(100);
    Load();
    Frames(2);
    EXPECT_EQ(Shapes(), (std::vector<int>{2, 2, 7})) << "I0, I0 and IR2 wait in the slots";
    EXPECT_EQ(Dump()["ui"]["DiscardButton_0"]["visible"], false) << "hidden during the lessons";
    StartPlaying();
    // The three placement lessons, each piece on its own marked cells.
    const int anchors[3][2] = {{16, 6}, {15, 9}, {13, 7}};
    for (int slot = 0; slot < 3; ++slot) {
        Drag(Point(Slot(slot)["screen"]), AimAt(anchors[slot][0], anchors[slot][1]), 20);
        ASSERT_TRUE(Slot(slot)["shape"].is_null()) << "placed";
    }
    // With all three slots emptied the purchase goes to slot 0, and its shape is fixed by the
    // parameter: L0 with the switch on, IR1 with it off.
    BuyWheat();
    EXPECT_EQ(Slot(0)["shape"], static_cast<int>(GetParam().firstPurchase));
    EXPECT_EQ(Money(), 90);
}

INSTANTIATE_TEST_SUITE_P(DiscardSwitch, ShopLessonTest,
                         ::testing::Values(LessonCase{"true", FieldShape::L0},
                                           LessonCase{"false", FieldShape::IR1}));

}  // namespace

namespace {

class ShopSwitchesTest : public shop_test::ShopScene {
protected:
    // Looked up on each call, so no reference is kept across a reload; the scene must be loaded
    // first, as the search result is dereferenced.
    FieldShopController& Shop() { return *world->FindObjectOfType<FieldShopController>(true); }
};

// The position of a filled slot: the first one that holds a piece, made touchable; none when
// the shop is empty.
TEST_F(ShopSwitchesTest, AnyFilledSlotIsTheFirstThatHoldsAPiece) {
    SaveFarm({Held(1, FieldShape::L0), Held(2, FieldShape::L0)});
    LoadAndPlay(0);
    // Every slot is locked first, so if slot 1 turns later it is the position query that unlocked
    // it.
    Shop().DeactivateAllButtons();
    engine::Vector3 at = Shop().GetAnyFilledSlotPosition();
    FieldButtonController* second = nullptr;
    for (FieldButtonController* slot : world->FindObjectsOfType<FieldButtonController>(true)) {
        if (slot->Index() == 1)
            second = slot;
    }
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(at, second->transform()->position());
    TapSlot(1);
    TapSlot(2);
    EXPECT_EQ(Shapes(), (std::vector<int>{-1, 9, 8})) << "only the slot it gave turned";

    // The turns' save is written first, so that it cannot land over the empty farm below.
    world->System<engine::DeferredWrites>().Flush();
    SaveFarm({});
    // An empty shop has no slot to offer, so the query falls back to the zero vector.
    LoadAndPlay(0);
    EXPECT_EQ(Shop().GetAnyFilledSlotPosition(), engine::Vector3::zero());
}

TEST_F(ShopSwitchesTest, TheLessonsCanLeaveOneSlotTouchableOrForbidDragging) {
    SaveFarm({Held(0, FieldShape::L0), Held(1, FieldShape::L0)});
    LoadAndPlay(0);
    Shop().ActivateButton(1);
    TapSlot(0);
    TapSlot(1);
    EXPECT_EQ(Shapes(), (std::vector<int>{8, 9, -1})) << "only the second slot turned";

    Shop().ActivateAllButtons();
    // Forbids dragging but leaves taps alive, so the same slot is tried both ways.
    Shop().ActivateDragging(false);
    engine::Vector2 slot = Point(Slot(0)["screen"]);
    Drag(slot, {slot.x, slot.y - 300.0f}, 10);
    EXPECT_TRUE(Dump()["islands"][0]["pieces"].empty());
    EXPECT_EQ(Shapes(), (std::vector<int>{8, 9, -1})) << "neither dragged nor turned";
    TapSlot(0);
    EXPECT_EQ(Shapes()[0], 9) << "a tap still turns it";
    EXPECT_EQ(SavedSlots(), ShownSlots());
}

}  // namespace
