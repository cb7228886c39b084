/*
 * Follows the offer card through a session: when timed offers come up, what the two buttons do,
 * and how a granted boost runs out. One fixture watches the card and its rotation, the next a
 * single boost from grant to end, the last what happens when boosts overlap, the game is paused or
 * the scene is loaded again. The tests set the remote delays before loading, step time past the
 * wait and answer the card, then look at a boost from several sides: multiplier, countdown, badge
 * and analytics event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/ActionManager.h"
#include "game/persistence/PrefManager.h"
#include "tests/game/offers/OfferScene.h"

using namespace tessel;
using offer_test::Json;

namespace {

constexpr int kSpeed = static_cast<int>(OfferType::IncrementSpeed);
constexpr int kIncome = static_cast<int>(OfferType::IncomeBoost);
constexpr int kCrops = static_cast<int>(OfferType::UpgradeCropsOffer);
constexpr int kTriangle = static_cast<int>(OfferType::TriangleOffer);

class OfferPanelTest : public offer_test::OfferScene {};

TEST_F(OfferPanelTest, TimedOffersComeInTheirRotationAfterTheirDelays) {
    LoadAndPlay(100);
    Run(179.0f);
    EXPECT_FALSE(PanelOpen()) << "the first offer waits 180 s";
    // Run steps a quarter of a second at a time, so waits are checked with a margin on both sides:
    // closed at 179, open at 180.5.
    Run(1.5f);
    ASSERT_EQ(ShownOffer(), kIncome);
    EXPECT_EQ(Dump()["uiLocked"], true);
    EXPECT_EQ(Ui("OfferMultiplierText")["text"], "2X");
    EXPECT_EQ(PrefManager::OfferPanelIndex(), 1);
    EXPECT_TRUE(PrefManager::IsFirstOfferActivated());

    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        // Decline lets 3.5 seconds pass with the card still open. The next wait starts at the
        // closing, so that time must not shorten it.
        Decline();
        EXPECT_FALSE(PanelOpen());
        Run(239.0f);
        EXPECT_FALSE(PanelOpen()) << "later offers wait 240 s after the card closed";
        Run(1.5f);
        shown.push_back(ShownOffer());
    }
    // The rotation has four entries and wraps round, so the fifth card is income again. The stored
    // index does not wrap and goes on to 5.
    EXPECT_EQ(shown, (std::vector<int>{kSpeed, kCrops, kTriangle, kIncome}));
    EXPECT_EQ(PrefManager::OfferPanelIndex(), 5);
    // Income has been shown twice but declined once, as the fifth card is still open.
    EXPECT_EQ(OfferEvents("income_boost_offer", false), 1);
}

TEST_F(OfferPanelTest, TheDeclineButtonShowsUpOnlyAfterItsDelay) {
    remote->Set("first_offer_activate_time", "5");
    LoadAndPlay(100);
    Run(5.5f);
    ASSERT_TRUE(PanelOpen());
    // The card has been up for about half a second. Its video button works at once, while the
    // decline button is still hidden at about 2.5 seconds and there at about 4.
    EXPECT_EQ(Ui("NoThanksButton")["visible"], false);
    EXPECT_EQ(Ui("OfferRWButton")["interactable"], true);
    Run(2.0f);
    EXPECT_EQ(Ui("NoThanksButton")["visible"], false);
    Run(1.5f);
    EXPECT_EQ(Ui("NoThanksButton")["visible"], true);
    TapUi("NoThanksButton");
    Frames(4);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Dump()["uiLocked"], false);
}

}  // namespace

namespace {

class BoostTest : public offer_test::OfferScene {
protected:
    // The income boost on the card, shown five seconds into play.
    void ShowIncomeBoost() {
        remote->Set("first_offer_activate_time", "5");
        LoadAndPlay(100);
        Run(5.5f);
        // A failed ASSERT leaves this helper only, and the calling test goes on.
        ASSERT_EQ(ShownOffer(), kIncome);
    }
};

TEST_F(BoostTest, AWatchedIncomeBoostRunsItsTimeAndThenEnds) {
    ShowIncomeBoost();
    EXPECT_EQ(Boost(OfferType::IncomeBoost)["running"], false);
    EXPECT_EQ(Ui("IncomeBoostPanel")["visible"], false);
    Accept();
    EXPECT_FALSE(PanelOpen()) << "the card closes once the video is watched";
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 2);
    EXPECT_EQ(Boost(OfferType::IncomeBoost)["running"], true);
    EXPECT_EQ(Ui("IncomeBoostPanel")["visible"], true);
    // Accept steps some frames after the grant, so part of the 30 seconds may be gone and the test
    // counts from the value shown. With 30 left, the text reads 1 after 29 seconds, and 1.5 more
    // take it to 0.
    int left = Boost(OfferType::IncomeBoost)["secondsLeft"].get<int>();
    EXPECT_GE(left, 29);
    EXPECT_EQ(Ui("IncomeBoostTimerText")["text"], std::to_string(left));
    EXPECT_EQ(OfferEvents("income_boost_offer", true), 1);

    Run(static_cast<float>(left) - 1.0f);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 2) << "still running with a second left";
    EXPECT_EQ(Ui("IncomeBoostTimerText")["text"], "1");
    Run(1.5f);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 1);
    EXPECT_EQ(Boost(OfferType::IncomeBoost)["running"], false);
    EXPECT_EQ(Ui("IncomeBoostTimerText")["text"], "0");
    Run(0.5f);
    EXPECT_EQ(Ui("IncomeBoostPanel")["visible"], false) << "the badge shrinks away";
}

TEST_F(BoostTest, AWatchedSpeedBoostTurnsTheMillFasterForItsTime) {
    remote->Set("rw_offer_funnel", "s");
    remote->Set("first_offer_activate_time", "5");
    LoadAndPlay(100);
    Run(5.5f);
    ASSERT_EQ(ShownOffer(), kSpeed);
    EXPECT_EQ(Ui("OfferDescriptionText")["text"], "Every mill spins faster for 30 sec!");
    EXPECT_EQ(Ui("OfferMultiplierText")["text"], "2X");
    Json mill = Dump()["islands"][0]["mill"];
    ASSERT_EQ(mill["speedLevel"], 0);
    // Kept from before the boost, to show that the lap gets shorter and later returns to the same
    // length.
    float lap = mill["lapSeconds"].get<float>();
    Accept();
    EXPECT_EQ(Dump()["islands"][0]["mill"]["speedLevel"], 2);
    EXPECT_LT(Dump()["islands"][0]["mill"]["lapSeconds"].get<float>(), lap);
    EXPECT_EQ(Ui("SpeedBoostPanel")["visible"], true);
    EXPECT_EQ(Ui("IncomeBoostPanel")["visible"], false);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 1) << "the speed boost pays no more";
    Run(31.0f);
    EXPECT_EQ(Dump()["islands"][0]["mill"]["speedLevel"], 0);
    EXPECT_FLOAT_EQ(Dump()["islands"][0]["mill"]["lapSeconds"].get<float>(), lap);
    EXPECT_EQ(Ui("SpeedBoostPanel")["visible"], false);
}

TEST_F(BoostTest, ASkippedVideoGrantsNothingAndLeavesTheCardUsable) {
    ShowIncomeBoost();
    // Closing after one second instead of six leaves the reward unearned. The card has to stay
    // open, since the second Accept below uses the same button.
    Accept(/*toTheEnd=*/false);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad is not completed!"});
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(Ui("OfferRWButton")["interactable"], true);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 1);
    EXPECT_EQ(Boost(OfferType::IncomeBoost)["running"], false);
    EXPECT_EQ(OfferEvents("income_boost_offer", true), 0);

    Accept();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 2) << "the second try is watched through";
}

TEST_F(BoostTest, WithoutAVideoThePlayerIsToldOnceAndTheButtonStaysUsable) {
    remote->Set("first_offer_activate_time", "5");
    // Set before the load, so that requests made while the scene opens already go unfilled.
    sdk::AdNetworkConfig::SetCurrent({sdk::AdFillMode::NoFill, 7});
    LoadAndPlay(100);
    Run(5.5f);
    // Tapped directly, because Accept would go on to close a video that never opened.
    TapUi("OfferRWButton");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad is not ready!"});
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(Ui("OfferRWButton")["interactable"], true);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 1);
}

}  // namespace

namespace {

class BoostEdgeTest : public offer_test::OfferScene {
protected:
    // Counts the boosts granted and ended through the hub.
    void CountHubEvents() {
        // The handlers write to the counters through `this`, so the subscriptions are held in the
        // fixture beside them.
        subscriptions += ActionManager::OnOfferRWActivated.Subscribe(
            nullptr, HandlerKey{901}, [this](OfferType) { ++granted; });
        subscriptions += ActionManager::OnOfferRWCompleted.Subscribe(
            nullptr, HandlerKey{902}, [this](OfferType) { ++ended; });
    }
    int granted = 0;
    int ended = 0;
    engine::Subscriptions subscriptions;
};

TEST_F(BoostEdgeTest, ASecondBoostOfTheSameKindExtendsTheFirstInsteadOfStackingOnIt) {
    // With m as the only entry income comes up every turn, and the 5 second waits bring the second
    // card well inside the first boost's 30 seconds.
    remote->Set("rw_offer_funnel", "m");
    remote->Set("first_offer_activate_time", "5");
    remote->Set("offer_activate_time", "5");
    LoadAndPlay(100);
    CountHubEvents();
    Run(5.5f);
    Accept();
    Run(5.5f);
    ASSERT_EQ(ShownOffer(), kIncome) << "offered again while the first still runs";
    Accept();
    EXPECT_GE(Boost(OfferType::IncomeBoost)["secondsLeft"].get<int>(), 29) << "counted afresh";
    EXPECT_EQ(granted, 1) << "granted once";
    // The second video ends about 12 seconds after the first grant (5.5 of waiting, 6 of video),
    // so the first boost would have ended some 18 seconds from here. These 20 pass that point, and
    // 12 more make 32, past the new end at 30.
    Run(20.0f);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 2) << "the first boost's end has passed";
    EXPECT_EQ(ended, 0);
    Run(12.0f);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(BoostEdgeTest, ABoostEndsOnTimeWhileTheGameIsPausedAndARestartEndsItForGood) {
    remote->Set("first_offer_activate_time", "5");
    // Needed after the reload below: a first offer has been shown by then, so the later wait
    // applies.
    remote->Set("offer_activate_time", "5");
    LoadAndPlay(100);
    CountHubEvents();
    Run(5.5f);
    Accept();
    ASSERT_EQ(ActionManager::IncomeMultiplier.Ask(), 2);
    // A countdown fed by scaled time would stand still here and never reach its end.
    engine::Time::SetTimeScale(0.0f);
    Run(31.0f);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 1) << "the countdown counts real seconds";
    EXPECT_EQ(ended, 1);
    engine::Time::SetTimeScale(1.0f);

    // The accepted offer moved the index to 1, which would bring up speed next. Back at 0, income
    // comes first again and the multiplier can show the boost.
    PrefManager::SetOfferPanelIndex(0);
    Load();
    Frames(2);
    StartPlaying();
    Run(5.5f);
    Accept();
    ASSERT_EQ(ActionManager::IncomeMultiplier.Ask(), 2);
    // Only two frames follow, far less than 30 seconds, so the multiplier returns to 1 because of
    // the load and not the countdown.
    Load();  // the farm is loaded afresh while the boost runs
    Frames(2);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 1);
    EXPECT_EQ(Boost(OfferType::IncomeBoost)["running"], false);
    EXPECT_EQ(Ui("IncomeBoostPanel")["visible"], false);
}

}  // namespace
