/*
 * Plays the offers that depend on the state of the game, such as a long absence, a full shop or a
 * newly opened area, through the real scene and the buttons of its card. The tests first prepare
 * what the game reads at load (stored time, saved slots, remote settings), then load, let time
 * run, answer the card and compare money, shop slots, islands and saved data. The offline tests
 * stop the device clock and move it by hand, while the waits between offers are passed with Run,
 * which steps frames and leaves the stopped clock where it is.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/SimulatedInput.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ActionManager.h"
#include "game/framework/OrrinUtil.h"
#include "game/persistence/PrefManager.h"
#include "tests/game/offers/OfferScene.h"

using namespace tessel;
using offer_test::Json;

namespace {

// The state dump gives the offer on the card as a plain integer, so the enum values are cast once
// here to be compared with it.
constexpr int kSpeed = static_cast<int>(OfferType::IncrementSpeed);
constexpr int kOffline = static_cast<int>(OfferType::OfflineEarnOffer);
constexpr int kTriangle = static_cast<int>(OfferType::TriangleOffer);
constexpr int kDiscard = static_cast<int>(OfferType::DiscardOffer);
constexpr int kDot = static_cast<int>(FieldShape::Dot);

class OfflineOfferTest : public offer_test::OfferScene {
protected:
    // The player comes back now, the last earning having been `minutes` ago (negative: a clock
    // that has since been put back).
    void AwayFor(int minutes) {
        // The clock is stopped before the stored time is worked out, so both ends of the absence
        // come from the same instant however slow the load is. 45 stores a time 45 minutes back,
        // and -120 one that lies two hours ahead.
        auto now = std::chrono::system_clock::now();
        SetClock(now);
        PrefManager::LocalTime then = PrefManager::Now() - std::chrono::minutes(minutes);
        engine::Preferences::SetString(Velmora::OrrinUtil::OFFLINE_EARN_TIME,
                                       PrefManager::FormatTime(then));
    }
    // Call it after AwayFor, since the absence is judged while the scene loads. Play is not
    // started, which lets a test see the offer that comes up before it.
    void LoadWith(int money) {
        PrefManager::SetTutorialActive(false);
        PrefManager::SetMoney(money);
        Load();
        Frames(2);
    }
};

// Both amounts follow from the balance: 5% of 1000 is 50, and five times that is 250. The video
// pays the 250 in place of the 50, not on top of it, so the balance ends at 1250 and not at 1300.
TEST_F(OfflineOfferTest, AReturningPlayerIsOfferedAShareOfTheBalanceAndMoreForAVideo) {
    AwayFor(45);
    LoadWith(1000);
    ASSERT_EQ(ShownOffer(), kOffline) << "shown before play starts";
    EXPECT_EQ(Ui("OfferTitleText")["text"], "Your farm made\n$50");
    EXPECT_EQ(Ui("OfferLongDescriptionText")["text"], "GET 5X\n$250");
    EXPECT_EQ(Ui("OfferRWButton")["text"], "GET 5X");
    EXPECT_EQ(Ui("OfferDescriptionText")["text"], "");
    EXPECT_EQ(PrefManager::OfferPanelIndex(), 1) << "the offline offer takes a turn too";
    EXPECT_EQ(PrefManager::GetOfflineOfferTimeDiff(), 0) << "the absence is counted once";

    Run(2.0f);  // the first video is still loading when the game opens
    Accept();
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Money(), 1000) << "paid when the first coin reaches the counter";
    EXPECT_EQ(Ui("NoThanksButton")["interactable"], false) << "nothing more to press meanwhile";
    Run(5.0f);  // the coins fly
    EXPECT_EQ(Money(), 1250);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(OfferEvents("offline_earn_offer", true), 1);
    Run(10.0f);
    EXPECT_EQ(Money(), 1250) << "paid once";
}

TEST_F(OfflineOfferTest, DecliningStillPaysWhatTheFarmMade) {
    // Balance, percent of it that the farm made: at least 5, and never negative.
    struct Case {
        int balance;
        int minutesAway;
        int paid;
    };
    // Worked through: 5% of 1000 is 50; 5% of 10 is 0.5, so the minimum of 5 applies; a debt of
    // 100 also earns 5 and ends at -95; a stored time two hours in the future still counts as an
    // absence and pays the normal 50.
    for (Case c : {Case{1000, 45, 50}, Case{10, 30, 5}, Case{-100, 600, 5}, Case{1000, -120, 50}}) {
        SCOPED_TRACE(std::to_string(c.balance) + "$ after " + std::to_string(c.minutesAway) +
                     " min");
        // The load of the case before has used up its absence, so the time has to be stored anew
        // along with the balance.
        AwayFor(c.minutesAway);
        LoadWith(c.balance);
        ASSERT_EQ(ShownOffer(), kOffline);
        Decline();
        Run(5.0f);  // the coins fly
        EXPECT_EQ(Money(), c.balance + c.paid);
        EXPECT_FALSE(PanelOpen());
    }
}

// 29 minutes falls just short, as the 30 minute case of the test above is paid. With no card shown
// the rotation index stays at 0, so the first timed offer keeps its turn.
TEST_F(OfflineOfferTest, AShortAbsenceOrAFreshGameOffersNothing) {
    AwayFor(29);
    LoadWith(1000);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(PrefManager::OfferPanelIndex(), 0);

    // AwayFor has left a stored time behind; removing the key gives the state of a first start.
    engine::Preferences::DeleteKey(Velmora::OrrinUtil::OFFLINE_EARN_TIME);
    LoadWith(1000);
    EXPECT_FALSE(PanelOpen()) << "no time stored yet: the player has not been away";
}

// The game put out of sight (a phone's home button, a browser tab left) and brought back: the
// time it went away is what the absence is counted from, and a long one is paid as at start-up.
TEST_F(OfflineOfferTest, AGameOutOfSightCountsItsAbsenceFromWhenItWentAway) {
    const auto start = std::chrono::system_clock::now();
    // Storing the present time keeps start-up from making an offer, so a card seen later comes
    // from the return to the game.
    AwayFor(0);
    LoadWith(1000);
    StartPlaying();
    ASSERT_FALSE(PanelOpen());

    // Two hours of play (no harvest noted the time), then out of sight for ten minutes.
    SetClock(start + std::chrono::hours(2));
    engine::Application::SetPaused(true);
    // Measured from the time stored at the start this would be 130 minutes, and the card would
    // open. Going out of sight has to store a fresh time first, which leaves 10.
    SetClock(start + std::chrono::hours(2) + std::chrono::minutes(10));
    engine::Application::SetPaused(false);
    Frames(2);
    EXPECT_FALSE(PanelOpen()) << "ten minutes away, counted from when the game went away";

    // Out of sight again, for 45 minutes this time.
    SetClock(start + std::chrono::hours(2) + std::chrono::minutes(20));
    engine::Application::SetPaused(true);
    // From 2:20 to 3:05 is 45 minutes, so the same kind of return now makes the offer, worth 5% of
    // 1000.
    SetClock(start + std::chrono::hours(3) + std::chrono::minutes(5));
    engine::Application::SetPaused(false);
    Frames(2);
    ASSERT_EQ(ShownOffer(), kOffline);
    EXPECT_EQ(Ui("OfferTitleText")["text"], "Your farm made\n$50");
    EXPECT_EQ(PrefManager::GetOfflineOfferTimeDiff(), 0) << "the absence is counted once";
    Decline();
    Run(5.0f);  // the coins fly
    EXPECT_EQ(Money(), 1050);
}

TEST_F(OfflineOfferTest, AGameOutOfSightHasWrittenEveryPendingSave) {
    AwayFor(0);
    LoadWith(1000);
    StartPlaying();
    tessel::GameData* data = tessel::ActionManager::GameData.Ask();
    ASSERT_NE(data, nullptr);
    data->islands.at(0).upgradeData.speedLevel = 4;
    tessel::ActionManager::OnDataUpdated.Raise();  // saved at the end of the frame, normally
    // No frame is stepped after this call, so the save at the end of the frame cannot have run.
    // Level 4 is on the disk only if pausing writes the waiting save before it returns.
    engine::Application::SetPaused(true);
    // Read as it is on the disk now, with no frame since and nothing waited for.
    std::ifstream in(dataDir.path() / "GameData.json");
    ASSERT_TRUE(in.good());
    Json saved = Json::parse(in)["name"][0];
    EXPECT_EQ(saved["islands"][0]["upgradeData"]["speedLevel"], 4);
    engine::Application::SetPaused(false);
}

TEST_F(OfflineOfferTest, AnUnreadableTimeCountsAsALongAbsenceWithAnOrdinaryPayment) {
    engine::Preferences::SetString(Velmora::OrrinUtil::OFFLINE_EARN_TIME, "24/12/2026 9:00");
    LoadWith(2000);
    ASSERT_EQ(ShownOffer(), kOffline);
    // Declining pays 100, the same 5% of 2000 as any long absence, so a text that cannot be parsed
    // neither blocks the offer nor swells the payment.
    Decline();
    Run(5.0f);  // the coins fly
    EXPECT_EQ(Money(), 2100);
}

TEST_F(OfflineOfferTest, TimedOffersWaitUntilTheOfflineOfferIsAnswered) {
    remote->Set("offer_activate_time", "20");
    remote->Set("first_offer_activate_time", "10");
    AwayFor(45);
    LoadWith(1000);
    // 30 seconds is longer than both waits (10 and 20), so a timer running on behind the offline
    // card would have replaced it by now.
    Run(30.0f);
    EXPECT_EQ(ShownOffer(), kOffline) << "still the offline offer";
    Decline();
    Run(5.0f);  // the coins fly
    EXPECT_FALSE(PanelOpen());
    StartPlaying();
    // With the first wait of 10 seconds the card would be open already. The offline offer has also
    // moved the index to 1, which is why speed comes next and not income.
    Run(19.0f);
    EXPECT_FALSE(PanelOpen()) << "an offer has been shown: the later wait applies";
    Run(1.5f);
    EXPECT_EQ(ShownOffer(), kSpeed) << "the second of the rotation";
}

class ShopOfferTest : public offer_test::OfferScene {
protected:
    // Puts a piece in each of the three slots. Call it before the load, since the pieces reach the
    // shop through the saved farm.
    void FillShop() {
        SaveFarm({Held(0, FieldShape::Dot), Held(1, FieldShape::Hexa), Held(2, FieldShape::L2)});
    }
};

TEST_F(ShopOfferTest, AShopThatStaysFullIsOfferedAClearOut) {
    FillShop();
    LoadAndPlay(100);
    Run(29.0f);
    EXPECT_FALSE(PanelOpen());
    Run(1.5f);
    ASSERT_EQ(ShownOffer(), kDiscard);
    Accept();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Shapes(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Money(), 100);
    // The save trails the change on screen, so the stored slots are read after a second of play.
    Run(1.0f);
    EXPECT_TRUE(SavedSlots().empty());
    EXPECT_EQ(OfferEvents("discard_offer", true), 1);
}

TEST_F(ShopOfferTest, PlacingAPieceCallsTheClearOutOff) {
    FillShop();
    LoadAndPlay(100);
    Run(10.0f);
    Drag(Point(Slot(0)["screen"]), AimAt(15, 9), 30);
    ASSERT_TRUE(Slot(0)["shape"].is_null());
    // Ten seconds of the full-shop wait were gone when the slot came free. These 40 outlast both
    // the 20 that were left and a whole new wait of 30, so a countdown still running would show
    // its card.
    Run(40.0f);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(ShopOfferTest, TheFreeTriangleComesIntoAFreeSlotWithTheNewestAreasPlant) {
    // With t as the only entry, the triangle is the next offer whatever the index says.
    remote->Set("rw_offer_funnel", "t");
    remote->Set("first_offer_activate_time", "20");
    LoadAndPlay(100);
    // This is a copy from one dump, so the state after the tap has to be read from a new one.
    Json area = Dump()["islands"][0]["areas"][1];
    ASSERT_EQ(area["state"], "purchasable");
    Tap(area["screen"]);
    Run(1.0f);
    ASSERT_EQ(Dump()["islands"][0]["areas"][1]["state"], "open");
    // Noted after the purchase, so the price of the area is not mistaken for a cost of the offer.
    int money = Money();
    Run(20.0f);
    ASSERT_EQ(ShownOffer(), kTriangle);
    Accept();
    EXPECT_EQ(Slot(0)["shape"], kDot);
    EXPECT_EQ(Slot(0)["plant"], static_cast<int>(PoolType::Corn)) << "the second area's plant";
    EXPECT_EQ(Money(), money) << "free";
    Run(1.0f);
    EXPECT_EQ(SavedSlots(), ShownSlots());
}

TEST_F(ShopOfferTest, AWatchedCropUpgradeTurnsPlacedWheatIntoCornAtOnce) {
    remote->Set("rw_offer_funnel", "c");
    remote->Set("first_offer_activate_time", "20");
    SaveFarm({Held(0, FieldShape::Dot)});
    LoadAndPlay(100);
    // The piece goes down before the corn area is opened, so the upgrade is seen on a plant that
    // was already lying on the farm.
    Drag(Point(Slot(0)["screen"]), AimAt(15, 9), 30);
    ASSERT_EQ(Dump()["islands"][0]["pieces"].size(), 1u);
    Tap(Dump()["islands"][0]["areas"][1]["screen"]);  // corn grows in the second area
    Run(1.0f);
    ASSERT_EQ(Dump()["islands"][0]["areas"][1]["state"], "open");
    Run(20.0f);
    ASSERT_EQ(ShownOffer(), static_cast<int>(OfferType::UpgradeCropsOffer));
    Accept();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Dump()["islands"][0]["pieces"][0]["plant"], static_cast<int>(PoolType::Corn));
    for (const Json& boost : Ui("BoostTimers"))
        EXPECT_EQ(boost["running"], false) << "nothing to count down";
    EXPECT_EQ(Ui("SpeedBoostPanel")["visible"], false);
    EXPECT_EQ(Ui("IncomeBoostPanel")["visible"], false);
}

TEST_F(ShopOfferTest, AnOfferDueWhileAPieceIsHeldWaitsUntilItIsLetGo) {
    remote->Set("first_offer_activate_time", "5");
    SaveFarm({Held(0, FieldShape::Dot)});
    LoadAndPlay(100);
    engine::SimulatedInput::Press(Feed(Point(Slot(0)["screen"])));
    engine::SimulatedInput::Move(Feed(AimAt(15, 9)), 20);
    Frames(24);
    ASSERT_FALSE(Dump()["held"].is_null());
    Run(8.0f);
    EXPECT_FALSE(PanelOpen()) << "not while the finger holds a piece";
    engine::SimulatedInput::Release();
    Frames(6);
    // Income is the first offer of the default rotation, so waiting for the piece has not cost it
    // its turn.
    EXPECT_EQ(ShownOffer(), static_cast<int>(OfferType::IncomeBoost));
    EXPECT_EQ(Dump()["islands"][0]["pieces"].size(), 1u) << "the piece was placed first";
}

TEST_F(ShopOfferTest, AFullShopSkipsTheTrianglesTurn) {
    remote->Set("rw_offer_funnel", "t-s");
    remote->Set("first_offer_activate_time", "20");
    remote->Set("discard_offer_time", "1000");
    FillShop();
    LoadAndPlay(100);
    Run(20.5f);
    EXPECT_EQ(ShownOffer(), kSpeed);
    // The entry t-s holds two turns, triangle and then speed. The triangle is passed over without
    // a further wait, so the index goes from 0 to 1 for the skipped turn and to 2 for the card
    // that is shown.
    EXPECT_EQ(PrefManager::OfferPanelIndex(), 2) << "the triangle's turn is used up";
}

TEST_F(ShopOfferTest, ARotationOfOnlyTrianglesWaitsForAFreeSlot) {
    remote->Set("rw_offer_funnel", "t");
    remote->Set("first_offer_activate_time", "20");
    remote->Set("offer_activate_time", "20");
    // With its usual delay the clear-out card would open at 30 seconds, inside the 45 that must
    // stay empty.
    remote->Set("discard_offer_time", "1000");
    FillShop();
    LoadAndPlay(100);
    Run(45.0f);
    EXPECT_FALSE(PanelOpen()) << "nothing to offer while the shop is full";
    TapUi("DiscardButton_0");
    // The turns at about 20 and 40 seconds had nothing to give. The next one falls within these 20
    // seconds, now that a slot is free.
    Run(20.0f);
    EXPECT_EQ(ShownOffer(), kTriangle) << "the timer kept going";
}

}  // namespace
