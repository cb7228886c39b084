/*
 * Plays the main scene against a simulated ad network and checks when advertisements open, what
 * they pause and what they report. A test sets remote values and saved preferences, calls Load,
 * starts play, then steps time and taps the screen. Results are read from the manager, the
 * network, the scene's JSON dump and the analytics log. A rewarded request answers twice, first
 * with availability and later with the outcome once the video is closed. Interstitials are driven
 * by a counter of seconds that must also wait for a held piece or an open card.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/AdScreenView.h"
#include "content/MainScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/SimulatedInput.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AdvertisementController.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/IBannerLayout.h"
#include "sdk/AdNetworkConfig.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/MediationSdk.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/MainScene.h"

using namespace tessel;

namespace {

// Records which layout the ad manager gave it.
class LayoutProbe : public engine::Behaviour, public IBannerLayout {
public:
    void OnBannerLoaded() override { calls.push_back("banner"); }
    void SetSize() override { calls.push_back("plain"); }
    std::vector<std::string> calls;
};

class AdvertisementTest : public testing_support::MainSceneTest {
protected:
    // The member initialisers have already run here, so the remote configuration exists and can be
    // installed before a scene is loaded. Values that a test sets later through the same pointer
    // reach the game.
    AdvertisementTest() {
        sdk::RemoteConfig::SetCurrent(remote);
        PrefManager::SetTutorialActive(false);  // a farm past its first-run lessons
    }
    // Both callbacks are static and outlive the fixture. A test may end with a video still open,
    // and the stored lambda would then keep a dangling pointer to this fixture into the next test.
    ~AdvertisementTest() override {
        AdvertisementController::OnRWCallback = nullptr;
        AdvertisementController::OnInterCompleteCallback = nullptr;
    }

    // The fill mode is installed before the scene loads, and two frames then pass so that start-up
    // work is done before the test looks at anything.
    void Load(sdk::AdFillMode mode = sdk::AdFillMode::Fill) {
        sdk::AdNetworkConfig::SetCurrent({mode, 7});
        MainSceneTest::Load();
        Frames(2);
    }
    void Play() { StartPlaying(); }
    // Long stretches in coarse frames: the counter resumes once per real second either way.
    void Run(float seconds) {
        const float frame = 0.25f;
        // A step of 0.25 is exact in binary, so Run(1.0f) makes four steps. The small margin stops
        // rounding from adding one more, and a length that is no multiple of the step is rounded
        // up: 0.3 gives two steps. The steps count real time, so an advertisement plays on even
        // while the time scale is 0.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame)
            world->Step(frame);
    }
    static sdk::MediationSdk& Network() { return *sdk::MediationSdk::Instance(); }
    static AdvertisementManager& Manager() { return *AdvertisementManager::Instance(); }
    Json Ads() const { return Dump().at("ads"); }
    std::vector<std::string> Toasts() const {
        return Dump().at("toasts").get<std::vector<std::string>>();
    }
    void TapClose() { TapUi(content::AdScreenView::kCloseButtonName); }
    // Picks up the piece of `slot` and moves it over the free cells until it fits there; the
    // finger stays down. False when it fits nowhere.
    bool HoldWhereItFits(int slot) {
        // One dump taken before the press supplies all cell positions and flags. It is kept as a
        // local because the island reference below points into it.
        Json dump = Dump();
        const Json& island = dump["islands"][0];
        std::map<std::pair<int, int>, engine::Vector2> screen;
        for (const Json& cell : island["cells"]) {
            // Cells without a screen position are left out of the map, so they can never become a
            // target for the finger.
            if (!cell["screen"].is_null())
                screen[{cell["coords"][0].get<int>(), cell["coords"][1].get<int>()}] =
                    Point(cell["screen"]);
        }
        engine::SimulatedInput::Press(Feed(Point(dump["shop"][slot]["screen"])));
        // The press needs frames to be taken up before the moves start, otherwise there would be
        // no held piece to test.
        Frames(2);
        for (const Json& cell : island["cells"]) {
            // Closed and occupied cells cannot take the piece, so no move is spent on them.
            if (!cell["open"].get<bool>() || !cell["empty"].get<bool>())
                continue;
            // The finger goes one row below the cell the piece is meant for.
            auto finger =
                screen.find({cell["coords"][0].get<int>(), cell["coords"][1].get<int>() - 1});
            // For a piece meant for cell (3, 4) the finger goes to (3, 3). If that lower cell has
            // no known position, the target is skipped.
            if (finger == screen.end())
                continue;
            engine::SimulatedInput::Move(Feed(finger->second), 4);
            Frames(6);
            // A fresh dump is needed after each move, since the first one still describes the
            // moment before the press. The held entry may be null, so that is tested before "fits"
            // is read.
            Json held = Dump()["held"];
            if (!held.is_null() && held["fits"].get<bool>())
                return true;
        }
        // The finger is still down on this path too, so a caller that goes on after a false result
        // has to release it itself.
        return false;
    }

    // The availability answer lands in hasAd and the outcome in results. Keeping them apart lets a
    // test tell a refused request from a video that is still open, because both leave results
    // empty.
    void RequestReward() {
        AdvertisementController::ShowRewardedAD(
            EventMessageType::dig_button, EventMessageType::dig_button, {},
            [this](bool available) { hasAd.push_back(available); },
            [this](RewardedAdResult result) { results.push_back(result); });
        Frames(1);
    }
    // Gives the names of the publisher's custom events in logged order. Other publisher calls,
    // such as those for level starts, are filtered out so that tests can compare the whole list.
    static std::vector<std::string> AdEvents() {
        std::vector<std::string> names;
        for (const sdk::AnalyticsCall& call : sdk::AnalyticsLog::Shared().CallsOf("publisher")) {
            if (call.call == "custom_event")
                names.push_back(call.event);
        }
        return names;
    }

    std::shared_ptr<sdk::LocalRemoteConfig> remote = std::make_shared<sdk::LocalRemoteConfig>();
    std::vector<bool> hasAd;
    std::vector<RewardedAdResult> results;
    void CheckBannerFollowsSwitch(bool bannerOn);

    // Counts outcomes delivered to a second request made while a video is already open; it has to
    // stay 0.
    int stray = 0;
};

TEST_F(AdvertisementTest, WithoutFillARewardedRequestToastsAndGrantsNothing) {
    Load(sdk::AdFillMode::NoFill);
    Play();
    RequestReward();
    // Time passes after the refusal so that a late outcome or a late advertisement would show up
    // in the checks below.
    Run(10.0f);
    EXPECT_EQ(hasAd, std::vector<bool>{false});
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad is not ready!"});
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(Network().openAd().has_value());
    EXPECT_TRUE(AdEvents().empty()) << "no analytics for an ad that was not there";
}

TEST_F(AdvertisementTest, ClosingARewardedVideoEarlySkipsItAndBringsTimeAndSoundBack) {
    Load();
    Play();
    // A scale other than the normal 1 shows that closing the video restores the earlier value and
    // does not simply reset it.
    engine::Time::SetTimeScale(0.5f);
    RequestReward();
    EXPECT_EQ(hasAd, std::vector<bool>{true});
    ASSERT_EQ(Network().openAd(), sdk::AdUnit::RewardedVideo);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_EQ(AdEvents(),
              (std::vector<std::string>{"rw_ad_impression", "rw_ad_tapped", "rw_button_tapped"}));

    // Two seconds is shorter than the video, so closing now counts as skipped. The next test waits
    // five seconds and gets Finished.
    Run(2.0f);
    TapClose();
    EXPECT_EQ(results, std::vector<RewardedAdResult>{RewardedAdResult::Skipped});
    EXPECT_FALSE(Network().openAd().has_value());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the time scale from before the ad";
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_GT(Manager().interCounter, 0.0f) << "a skipped video does not restart the counter";
}

TEST_F(AdvertisementTest, AWatchedRewardedVideoFinishesOnceAndRestartsTheCounter) {
    Load();
    Play();
    // Lets the counter climb to about 20 first, so that a value below 1 after the video can only
    // come from a restart.
    Run(20.0f);
    RequestReward();
    Run(5.0f);
    EXPECT_EQ(Network().openAd(), sdk::AdUnit::RewardedVideo) << "stays until closed";
    EXPECT_TRUE(results.empty());

    // A second request while the video covers the screen finds nothing to show.
    AdvertisementController::ShowRewardedAD(EventMessageType::length_upgrade_button,
                                            EventMessageType::upgrade_panel_button, {}, nullptr,
                                            [this](RewardedAdResult) { ++stray; });
    // The first request found its video and left no toast, so the single entry belongs to the
    // second one. That request passes a null availability callback and is still refused normally.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad is not ready!"});

    // A double tap on the close button.
    engine::Vector2 close = Feed(Point(Dump()["ui"]["AdCloseButton"]["screen"]));
    // The position is read once, before either tap, because the first tap may already remove the
    // button. The second tap must not deliver a second outcome.
    engine::SimulatedInput::Tap(close);
    engine::SimulatedInput::Tap(close);
    Frames(6);
    EXPECT_EQ(results, std::vector<RewardedAdResult>{RewardedAdResult::Finished});
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_LT(Manager().interCounter, 1.0f) << "the counter starts again from 0";
    EXPECT_FALSE(AdvertisementController::GetInterTimePass()) << "25 s is short of 60 s";
    EXPECT_EQ(Network().rewardedShown(), 1);
}

TEST_F(AdvertisementTest, InterstitialsComeAfterTheFirstIntervalAndThenTheLongerOne) {
    Load();
    Play();
    Run(59.0f);
    EXPECT_EQ(Network().interstitialsShown(), 0);
    // Something of the game had slowed time; it is slowed again once the ad is gone.
    engine::Time::SetTimeScale(0.5f);
    // The scale is 0.5 during this second, yet it completes the 60. A counter running on scaled
    // time would have reached only 59.5.
    Run(1.0f);
    ASSERT_EQ(Network().openAd(), sdk::AdUnit::Interstitial) << "60 s after play";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(Dump()["ui"]["AdCloseButton"]["visible"].get<bool>())
        << "no close button before the interstitial has played";
    // The interstitial has to play for a while before its close button can be tapped, and it does
    // so although game time stands still.
    Run(3.0f);
    TapClose();
    EXPECT_FALSE(Network().openAd().has_value());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(AdvertisementController::GetInterTimePass());
    EXPECT_EQ(Manager().interCounterMax, 90.0f);

    // The longer interval is measured from the close, not from the opening: nothing at 89 s, the
    // next one at 90 s. The scale is still 0.5 here, so these are real seconds as well.
    Run(89.0f);
    EXPECT_EQ(Network().interstitialsShown(), 1);
    Run(1.0f);
    EXPECT_EQ(Network().interstitialsShown(), 2) << "90 s after the first closed";
    // The second interstitial is still open, which is why the list ends with an impression that
    // has no matching completion.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"int_ad_impression", "int_ad_completed",
                                                    "int_ad_impression"}));
}

TEST_F(AdvertisementTest, APlayerWhoHasSeenTheFirstIntervalWaitsTheLongerOneFromTheStart) {
    // Set before loading, as if saved by an earlier session. When play begins, the manager then
    // picks 90 instead of the 60 used for a first interval.
    AdvertisementController::SetInterTimePass(true);
    Load();
    EXPECT_EQ(Ads()["interCounterMax"], 30.0f) << "until play begins";
    Play();
    EXPECT_EQ(Ads()["interCounterMax"], 90.0f);
    Run(89.0f);
    EXPECT_EQ(Ads()["interstitialsShown"], 0);
    Run(1.0f);
    EXPECT_EQ(Ads()["open"], "interstitial");
}

TEST_F(AdvertisementTest, TheIntervalWaitsForAHeldPieceToBeLetGo) {
    PrefManager::SetMoney(1000);
    Load();
    Play();
    // Single triangles, which fit any free cell whatever the shop's random draws.
    TapUi("TriangleButton");
    Run(1.0f);
    // The piece is lifted and held where it fits while the interval runs out.
    ASSERT_TRUE(HoldWhereItFits(0));
    // With the second before the lift this makes 76 s, well past the first interval of 60. The due
    // interstitial is kept waiting and is not dropped.
    Run(75.0f);
    EXPECT_EQ(Network().interstitialsShown(), 0) << "a piece is held";
    EXPECT_TRUE(Manager().waitingForRelease());

    // Letting go does two things within the next frames: the piece is placed and the waiting
    // interstitial opens.
    engine::SimulatedInput::Release();
    Frames(3);
    EXPECT_EQ(Dump()["islands"][0]["pieces"].size(), 1u);
    EXPECT_EQ(Network().interstitialsShown(), 1) << "as the piece is placed";
    Run(3.0f);
    TapClose();
    // A second one placed after it.
    TapUi("TriangleButton");
    Run(1.0f);
    // Only a few seconds have passed since the first interstitial closed, far short of 90. If the
    // waiting flag were still set, this second release would open another one.
    ASSERT_TRUE(HoldWhereItFits(0));
    engine::SimulatedInput::Release();
    Frames(3);
    EXPECT_EQ(Dump()["islands"][0]["pieces"].size(), 2u);
    EXPECT_EQ(Network().interstitialsShown(), 1) << "exactly one request for one let-go";
}

TEST_F(AdvertisementTest, TheIntervalWaitsForAnOpenOfferCardToClose) {
    remote->Set("first_offer_activate_time", "5");
    // The card opens at 5 s and the interval ends at 10 s, so at 15.5 s the interstitial is
    // overdue while the card is still up.
    remote->Set("interstitial_first_timeout", "10");
    Load();
    Play();
    Run(5.5f);
    ASSERT_TRUE(Dump()["ui"]["OfferPanelState"]["open"].get<bool>());
    Run(10.0f);
    EXPECT_EQ(Network().interstitialsShown(), 0) << "the offer card is never covered";
    EXPECT_TRUE(Manager().waitingForPanel());
    EXPECT_TRUE(Dump()["ui"]["OfferPanelState"]["open"].get<bool>());

    TapUi("NoThanksButton");
    // Closing the card and opening the waiting interstitial happen within these few frames, with
    // no new interval in between.
    Frames(4);
    EXPECT_FALSE(Dump()["ui"]["OfferPanelState"]["open"].get<bool>());
    EXPECT_EQ(Network().interstitialsShown(), 1) << "as the card closes";
    EXPECT_EQ(Ads()["open"], "interstitial");
    EXPECT_FALSE(Manager().waitingForPanel());
}

TEST_F(AdvertisementTest, AnOpenAdvertisementTakesTheTapsMeantForTheFarm) {
    // The short interval brings up an interstitial after 5 s, before anything has been bought, so
    // the money is still the full 1000.
    remote->Set("interstitial_first_timeout", "5");
    PrefManager::SetMoney(1000);
    Load();
    Play();
    Run(5.0f);
    ASSERT_EQ(Ads()["open"], "interstitial");
    Json area;
    Json dump = Dump();
    // The loop does not stop at a match, so with several purchasable areas the last one is used.
    // If there is none, the value stays null and the assertion below ends the test.
    for (const Json& each : dump["islands"][0]["areas"]) {
        if (each["state"] == "purchasable")
            area = each;
    }
    ASSERT_FALSE(area.is_null());
    Tap(area["screen"]);
    EXPECT_EQ(Dump()["money"], 1000) << "the area under the advertisement stays for sale";
    Run(3.0f);
    TapClose();
    // Same point and same tap as before; the only difference is that the advertisement has been
    // closed.
    Tap(area["screen"]);
    EXPECT_LT(Dump()["money"].get<int>(), 1000) << "and sells once the advertisement is gone";
}

TEST_F(AdvertisementTest, WaitingForInputTheCounterOnlyCountsAndTheNextRequestIsShown) {
    // With this switch on, reaching the interval opens nothing by itself. The counter runs on past
    // 60 until someone asks.
    remote->Set("inter_wait_for_input", "true");
    Load();
    Play();
    Run(70.0f);
    EXPECT_EQ(Ads()["interstitialsShown"], 0);
    EXPECT_GE(Ads()["interCounter"].get<float>(), 69.0f) << "it keeps counting";
    AdvertisementController::ShowInter();  // as the first touch of the island asks
    EXPECT_EQ(Ads()["open"], "interstitial");
}

TEST_F(AdvertisementTest, WithInterstitialsSwitchedOffNoneIsShown) {
    remote->Set("inter_toggle", "false");
    Load();
    Play();
    // Long enough to cover both the first interval of 60 s and a further one of 90 s.
    Run(200.0f);
    EXPECT_EQ(Network().interstitialsShown(), 0);
    std::vector<bool> answers;
    bool completed = false;
    AdvertisementController::ShowInter(
        EventMessageType::none, EventMessageType::none,
        [&answers](bool shown) { answers.push_back(shown); }, [&completed] { completed = true; });
    // The answer arrives during the call itself, as no frame is stepped in between. A refused
    // request reports false and leaves its completion callback uncalled.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(completed);
    EXPECT_EQ(Manager().interCounter, 0.0f) << "the counter never ran";
}

// Loads the scene with the banner switch as given; a helper of the next scene is adapted to the
// banner as soon as that scene loads.
void AdvertisementTest::CheckBannerFollowsSwitch(bool bannerOn) {
    remote->Set("banner_toggle", bannerOn ? "true" : "false");
    Load();
    EXPECT_EQ(Manager().BannerLoaded, bannerOn);
    EXPECT_EQ(Network().bannerVisible(), bannerOn);
    EXPECT_EQ(Ads()["bannerShown"], bannerOn);
    Json ui = Dump()["ui"];
    // The entry may be missing when no banner was loaded, and reading a flag from a missing entry
    // would throw, so contains has to come first.
    EXPECT_EQ(ui.contains("AdBanner") && ui["AdBanner"]["visible"].get<bool>(), bannerOn);

    auto* probe = engine::GameObject::Create("Probe")->AddComponent<LayoutProbe>();
    // The probe must live through the restart to be there when the next scene loads. It was
    // created after the first load, so its list holds only the call made for the second.
    engine::DontDestroyOnLoad(probe->gameObject());
    Velmora::GameManager::Instance()->RestartLevel();
    Frames(2);
    EXPECT_EQ(probe->calls, std::vector<std::string>{bannerOn ? "banner" : "plain"});
}

TEST_F(AdvertisementTest, TheBannerShowsAndTheLayoutMakesRoomForIt) {
    CheckBannerFollowsSwitch(true);
}

TEST_F(AdvertisementTest, WithTheBannerSwitchedOffNoneLoadsAndTheLayoutIgnoresIt) {
    CheckBannerFollowsSwitch(false);
}

TEST_F(AdvertisementTest, ATappedBannerIsReportedAndReplaced) {
    Load();
    // Play is never started in this test, so the game could still take this tap as its start
    // signal if the banner let it through.
    TapUi("AdBanner");
    Frames(1);
    EXPECT_EQ(AdEvents(), std::vector<std::string>{"banner_ad_tapped"});
    EXPECT_FALSE(Dump()["gameStarted"].get<bool>()) << "the tap was for the banner, not for play";
    EXPECT_TRUE(Manager().BannerLoaded) << "a new banner loaded after the collapse";
    EXPECT_TRUE(Network().bannerVisible());
}

TEST_F(AdvertisementTest, TheManagerSurvivesAReloadWithItsCounter) {
    Load();
    // The address is kept to prove that the same object is still in charge after the reload, not
    // an equal replacement.
    AdvertisementManager* manager = &Manager();
    Play();
    Run(30.0f);
    Velmora::GameManager::Instance()->RestartLevel();
    Frames(2);
    EXPECT_EQ(AdvertisementManager::Instance(), manager);
    // The reloaded scene must not leave a second manager behind, since two counters would run side
    // by side.
    EXPECT_EQ(world->FindObjectsOfType<AdvertisementManager>().size(), 1u);
    EXPECT_GE(manager->interCounter, 30.0f);
    // The reloaded scene waits for its own start. The counter continues from about 30, so 30 s
    // more reaches the first interval of 60.
    Play();
    Run(30.0f);
    EXPECT_EQ(Network().interstitialsShown(), 1) << "60 s of counting across the reload";
}

TEST_F(AdvertisementTest, AReloadUnderARewardedVideoGrantsNothingToTheOldScene) {
    Load();
    Play();
    RequestReward();
    Run(1.0f);
    // The reload happens one second into the video, so the code that asked for the reward is gone
    // before any outcome exists.
    Velmora::GameManager::Instance()->RestartLevel();
    Frames(2);
    ASSERT_EQ(Network().openAd(), sdk::AdUnit::RewardedVideo) << "the ad outlives the scene";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    Run(5.0f);
    TapClose();
    EXPECT_TRUE(results.empty()) << "its handler went with its scene";
    // Time and sound come back although no outcome was delivered, so restoring them cannot depend
    // on the request's own handler.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(AdvertisementTest, EveryShownAdReportsItsImpression) {
    Load();
    Play();
    RequestReward();
    std::vector<std::string> units, formats;
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsLog::Shared().CallsOf("app_analytics")) {
        // Both lists grow together, so the same index describes the same advertisement in each.
        if (call.event == "ad_impression") {
            units.push_back(call.params["ad_unit_name"].get<std::string>());
            formats.push_back(call.params["ad_format"].get<std::string>());
        }
    }
    EXPECT_EQ(units, (std::vector<std::string>{"banner", "rewarded_video"}));
    // The banner comes first because it is shown as the scene loads. The rewarded entry carries
    // the dig_button that RequestReward passed in, not a general format name.
    EXPECT_EQ(formats, (std::vector<std::string>{"Banner", "dig_button"}));
}

}  // namespace
