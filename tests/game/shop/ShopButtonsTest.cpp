/*
 * Taps the shop's buttons in the running scene and checks what they do to the money, the slots,
 * the saved game and the messages: buying, paying with an advertisement, discarding, unlocking a
 * plant and swapping the shop for the upgrade panel. Tests prepare stored state and remote
 * switches first, then load and play, then read results from the state dump. Comparing SavedSlots
 * with ShownSlots ties what the player sees to what is on record. A second, parameterised fixture
 * measures the table's layout on several screen sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/ActionManager.h"
#include "game/fields/FieldController.h"
#include "game/persistence/PrefManager.h"
#include "game/shop/FieldBuyButton.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/Haptics.h"
#include "tests/game/shop/ShopScene.h"

using namespace tessel;
using shop_test::Json;

namespace {

// The dump and the saved records hold shapes and plants as plain numbers, hence the casts.
constexpr int kDot = static_cast<int>(FieldShape::Dot);
constexpr int kWheat = static_cast<int>(PoolType::Wheat);

class ShopButtonsTest : public shop_test::ShopScene {
protected:
    // Long stretches in coarse frames (the advertisement counts real seconds).
    void Run(float seconds) {
        // Rounds up to whole quarter-second steps, so 6.0 seconds make 24; the small margin keeps
        // a rounding error in the argument from adding a step.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f)
            world->Step(0.25f);
    }
    Json Ui(const std::string& name) { return Dump()["ui"][name]; }
    // The close button is tapped in both cases, so only the time watched decides: six seconds earn
    // the piece and one second does not.
    void WatchAdvertisement(bool toTheEnd) {
        Run(toTheEnd ? 6.0f : 1.0f);
        TapUi("AdCloseButton");
        Frames(4);
    }
    static int Count(const std::string& event) {
        int n = 0;
        for (const sdk::AnalyticsCall& call : sdk::AnalyticsLog::Shared().CallsOf("social"))
            n += call.event == event ? 1 : 0;
        return n;
    }
    // Returns null while the plant has no button yet, which the unlock test relies on to see corn
    // appear.
    FieldBuyButton* PlantButton(const std::string& plant) {
        for (FieldBuyButton* button : world->FindObjectsOfType<FieldBuyButton>(true)) {
            if (button->gameObject()->name() == FieldBuyButton::kNamePrefix + plant)
                return button;
        }
        return nullptr;
    }
};

TEST_F(ShopButtonsTest, TheTriangleTileGrowsDearerWithEachPurchaseAndRemembersIt) {
    LoadAndPlay(500);
    EXPECT_EQ(Ui("TriangleButton")["text"], "200$");
    // The price rises by 20 with this purchase: 500 - 200 leaves 300, and the next tile costs 220.
    TapUi("TriangleButton");
    EXPECT_EQ(Money(), 300);
    EXPECT_EQ(Slot(0)["shape"], kDot);
    EXPECT_EQ(Slot(0)["plant"], kWheat) << "the plant of the island's last opened area";
    EXPECT_EQ(Ui("TriangleButton")["text"], "220$");
    EXPECT_EQ(PrefManager::SpecificFieldButtonIndex(), 1);
    Run(2.0f);  // the piece pops up and flies into its slot
    EXPECT_EQ(SavedSlots(), ShownSlots());

    Load();
    Frames(2);
    EXPECT_EQ(Ui("TriangleButton")["text"], "220$") << "the count outlives a restart";
    EXPECT_EQ(Slot(0)["shape"], kDot);
}

// Money equal to the price is enough: the piece is bought and nothing is left.
TEST_F(ShopButtonsTest, MoneyEqualToThePriceBuysThePiece) {
    for (const char* button : {"FieldBuyButton_Wheat", "TriangleButton"}) {
        SCOPED_TRACE(button);
        // Starts rich because the triangle tile shows no price to a player who cannot pay it; the
        // balance is cut to the price afterwards.
        LoadAndPlay(100000);
        // The triangle tile shows its price ("200$"); a plant button's text is what a harvest pays.
        int price = std::string(button) == "TriangleButton"
                        ? std::stoi(Ui(button)["text"].get<std::string>())
                        : PlantButton("Wheat")->plantCost;
        ASSERT_GT(price, 0);
        // ChangeMoney takes a difference, here a negative one: for a price of 200 it is 200 -
        // 100000 = -99800.
        PrefManager::ChangeMoney(price - Money());
        Frames(2);
        ASSERT_EQ(Money(), price);
        // Counted relative to now because the second round may load the piece that the first round
        // bought and saved.
        std::size_t held = ShownSlots().size();
        std::size_t toasts = Toasts().size();

        TapUi(button);
        EXPECT_EQ(Money(), 0);
        EXPECT_EQ(ShownSlots().size(), held + 1) << "a slot holds the new piece";
        EXPECT_EQ(Toasts().size(), toasts) << "no refusal";
        Run(2.0f);
        EXPECT_EQ(SavedSlots(), ShownSlots());
    }
}

TEST_F(ShopButtonsTest, ARewardedTriangleTileIsGrantedOnlyWhenTheAdvertisementFinishes) {
    // Three purchases on record before loading put the price at 200 + 3 * 20 = 260, beyond the 100
    // the player will have.
    PrefManager::IncrementSpecificFieldButtonIndex();
    PrefManager::IncrementSpecificFieldButtonIndex();
    PrefManager::IncrementSpecificFieldButtonIndex();
    LoadAndPlay(100);
    EXPECT_EQ(Ui("TriangleButton")["text"], "") << "260$ is more than the player has";
    EXPECT_EQ(Ui("TriangleButton")["interactable"], true);

    TapUi("TriangleButton");
    WatchAdvertisement(false);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad is not completed!"});
    EXPECT_TRUE(Slot(0)["shape"].is_null());
    EXPECT_EQ(PrefManager::SpecificFieldButtonIndex(), 3);

    TapUi("TriangleButton");
    WatchAdvertisement(true);
    EXPECT_EQ(Slot(0)["shape"], kDot);
    EXPECT_EQ(Money(), 100) << "paid by the advertisement";
    EXPECT_EQ(PrefManager::SpecificFieldButtonIndex(), 4) << "the price grows after an ad too";
    // Brings the balance to 300, enough for the fifth price of 200 + 4 * 20 = 280, so the label
    // shows a price again.
    PrefManager::ChangeMoney(200);
    Frames(2);
    EXPECT_EQ(Ui("TriangleButton")["text"], "280$");
}

TEST_F(ShopButtonsTest, ARewardedPlantPieceIsGrantedOnlyWhenTheAdvertisementFinishes) {
    // The switch is set before the scene loads. With it on, a player too poor for the plant is
    // offered an advertisement instead of a refusal.
    remote->Set("shop_button_rw_version", "true");
    LoadAndPlay(5);
    TapUi("FieldBuyButton_Wheat");
    WatchAdvertisement(false);
    EXPECT_TRUE(Slot(0)["shape"].is_null());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad is not completed!"});

    TapUi("FieldBuyButton_Wheat");
    WatchAdvertisement(true);
    EXPECT_EQ(Slot(0)["plant"], kWheat);
    EXPECT_EQ(Money(), 5);
    EXPECT_EQ(SavedSlots(), ShownSlots());
}

TEST_F(ShopButtonsTest, WithoutTheRewardedSwitchAPoorPlayerIsToldAndNothingIsBought) {
    LoadAndPlay(5);
    TapUi("FieldBuyButton_Wheat");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough money"});
    EXPECT_TRUE(Slot(0)["shape"].is_null());
    EXPECT_EQ(Money(), 5);
}

TEST_F(ShopButtonsTest, APieceDroppedOnTheBinIsGoneAndTheMoneyStays) {
    SaveFarm({Held(0, FieldShape::Hexa), Held(1, FieldShape::L2)});
    LoadAndPlay(30);
    Drag(Point(Slot(0)["screen"]), Point(Ui("TrashButton")["screen"]), 20);
    EXPECT_TRUE(Slot(0)["shape"].is_null()) << "the slot is empty at once";
    // The slot empties with the drop, but the piece itself is only expected to be gone after this
    // half second.
    Advance(0.5f);
    EXPECT_TRUE(Dump()["islands"][0]["pieces"].empty());
    EXPECT_EQ(world->FindObjectsOfType<FieldController>(true).size(), 1u) << "only the L2";
    EXPECT_EQ(Money(), 30);
    EXPECT_EQ(SavedSlots(), ShownSlots());
}

TEST_F(ShopButtonsTest, TheDiscardButtonThrowsThePieceAwayForFree) {
    SaveFarm({Held(0, FieldShape::Hexa), Held(2, FieldShape::L2)});
    LoadAndPlay(30);
    ASSERT_EQ(Ui("DiscardButton_0")["visible"], true);
    TapUi("DiscardButton_0");
    EXPECT_TRUE(Slot(0)["shape"].is_null());
    EXPECT_EQ(Money(), 30);
    // Reads as slot 2, shape 10 (L2), wheat; slot 0 has lost its record altogether instead of
    // keeping an empty one.
    EXPECT_EQ(SavedSlots(), (std::vector<std::vector<int>>{{2, 10, kWheat}}));
    EXPECT_EQ(Count("discard_button_click"), 1);

    // A red cross stands only under a slot that holds a piece.
    EXPECT_EQ(Ui("DiscardButton_0")["visible"], false);
    EXPECT_EQ(Ui("DiscardButton_1")["visible"], false);
    EXPECT_EQ(Ui("DiscardButton_2")["visible"], true);
    EXPECT_EQ(Shapes(), (std::vector<int>{-1, -1, 10}));
}

TEST_F(ShopButtonsTest, WithTheDiscardSwitchOffNoSlotShowsADiscardButton) {
    remote->Set("discard_button_status", "false");
    // Slot 0 holds a piece and would show its button with the switch on; empty slots alone would
    // prove nothing.
    SaveFarm({Held(0, FieldShape::Hexa)});
    LoadAndPlay(30);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Ui("DiscardButton_" + std::to_string(slot))["visible"], false) << slot;
}

TEST_F(ShopButtonsTest, TheTriangleTileSwitchedOffRemotelyIsNeverShown) {
    remote->Set("triange_button_status", "false");
    // With 500 the tile is affordable, so a missing tile cannot be put down to lack of money.
    LoadAndPlay(500);
    EXPECT_EQ(Ui("TriangleButton")["visible"], false);
}

TEST_F(ShopButtonsTest, APlantKindUnlocksWithItsAnimationWhenItsAreaOpens) {
    LoadAndPlay(60);
    EXPECT_EQ(PlantButton("Corn"), nullptr);
    // Clears earlier pulses so that the one Success counted below belongs to this unlock.
    sdk::Haptics::Current().ClearPlayed();
    Tap(Dump()["islands"][0]["areas"][1]["screen"]);
    FieldBuyButton* corn = PlantButton("Corn");
    ASSERT_NE(corn, nullptr) << "the second area brings corn";
    // The record runs ahead of the button: the plant counts as purchased in the data at once,
    // while the button's own flag waits for the animation.
    EXPECT_FALSE(corn->isPurchased) << "locked while it wobbles";
    EXPECT_EQ(ActionManager::IsPlantPurchased.Ask(IslandType::Island1, PoolType::Corn), true)
        << "recorded at once";
    Advance(1.2f);
    EXPECT_TRUE(corn->isPurchased);
    EXPECT_EQ(Ui("FieldBuyButton_Corn")["visible"], true);
    std::vector<sdk::HapticPulse> pulses = sdk::Haptics::Current().played();
    EXPECT_EQ(std::count(pulses.begin(), pulses.end(), sdk::HapticPulse::Success), 1);

    Json saved = SavedGame();
    bool recorded = false;
    for (const Json& plant : saved["islands"][0]["purchasedButton"])
        recorded = recorded || plant["type"] == static_cast<int>(PoolType::Corn);
    EXPECT_TRUE(recorded);

    // Shown again later, the kind is unlocked at once.
    Load();
    Frames(2);
    StartPlaying();
    ASSERT_NE(PlantButton("Corn"), nullptr);
    EXPECT_TRUE(PlantButton("Corn")->isPurchased);
}

TEST_F(ShopButtonsTest, TheUpgradePanelTakesTheShopsPlaceAndGivesItBack) {
    SaveFarm({Held(0, FieldShape::Hexa)});
    LoadAndPlay(30);
    TapUi("UpgradePanelButton");
    Json dump = Dump();
    for (const Json& slot : dump["shop"])
        EXPECT_TRUE(slot["screen"].is_null()) << "slot " << slot["slot"];
    EXPECT_EQ(dump["ui"]["TrashButton"]["visible"], false);
    EXPECT_EQ(dump["ui"]["TriangleButton"]["visible"], false);
    EXPECT_EQ(dump["ui"]["DigButton"]["visible"], false);

    TapUi("UpgradePanelButton");
    // A dump is a snapshot, so it has to be taken again after the second tap.
    dump = Dump();
    EXPECT_FALSE(dump["shop"][0]["screen"].is_null());
    EXPECT_EQ(dump["shop"][0]["shape"], static_cast<int>(FieldShape::Hexa)) << "still there";
    EXPECT_EQ(dump["ui"]["TriangleButton"]["visible"], true);
}

}  // namespace

namespace {

struct ScreenCase {
    int width;
    int height;
};

class ShopLayoutTest : public shop_test::ShopScene,
                       public ::testing::WithParamInterface<ScreenCase> {};

// The table stays whole on the screen, low enough for a thumb, with targets far enough apart to
// hit, on phones of every shape and on a tablet.
TEST_P(ShopLayoutTest, EveryShopTargetIsOnScreenWithinThumbReach) {
    // Set before loading so that the scene is laid out for this size from the start.
    world->screen.width = GetParam().width;
    world->screen.height = GetParam().height;
    LoadAndPlay(0);
    Json dump = Dump();
    std::vector<engine::Vector2> targets;
    for (const Json& slot : dump["shop"])
        targets.push_back(Point(slot["screen"]));
    // Puts the bin in front, so targets run from left to right as bin, three slots, triangle tile,
    // and index 1 is the first slot.
    targets.insert(targets.begin(), Point(dump["ui"]["TrashButton"]["screen"]));
    targets.push_back(Point(dump["ui"]["TriangleButton"]["screen"]));
    float w = static_cast<float>(GetParam().width);
    float h = static_cast<float>(GetParam().height);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_GT(targets[i].x, 0.04f * w) << i;
        EXPECT_LT(targets[i].x, 0.96f * w) << i;
        EXPECT_GT(targets[i].y, 0.65f * h) << i << ": in the lower third";
        EXPECT_LT(targets[i].y, 0.95f * h) << i;
        if (i > 0) {
            // The signed difference checks order as well as distance; at 1080 by 1920 a gap must
            // exceed 0.12 * 1080 = 129.6 pixels.
            EXPECT_GT(targets[i].x - targets[i - 1].x, 0.12f * std::min(w, h)) << i;
        }
    }
    Json plant = dump["ui"]["FieldBuyButton_Wheat"]["screen"];
    ASSERT_FALSE(plant.is_null());
    EXPECT_GT(Point(plant).y, targets[1].y) << "the plant row lies below the table";
}

// Two 9:16 screens of different resolution, a taller 9:20 one and a 3:4 tablet.
INSTANTIATE_TEST_SUITE_P(Screens, ShopLayoutTest,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{540, 960},
                                           ScreenCase{1080, 2400}, ScreenCase{1536, 2048}));

}  // namespace
