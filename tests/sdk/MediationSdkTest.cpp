/*
 * Plays the simulated ad network through AdsWrapper and MediationSdk by stepping the world's
 * clock. A test calls Start first, which installs the fill mode and seed, hooks up the rewarded
 * results and initializes the wrapper. It then shows and closes ads on the returned network and
 * checks its events, its availability and the collected results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sdk/AdImpressions.h"
#include "sdk/AdNetworkConfig.h"
#include "sdk/AdsWrapper.h"
#include "sdk/MediationSdk.h"
#include "tests/support/TestWorld.h"

namespace {

// The simulated network on its own, without the game: no screen is built, taps are calls.
class MediationSdkTest : public testing_support::WorldTest {
protected:
    sdk::MediationSdk& Start(sdk::AdFillMode mode, std::uint32_t seed = 1) {
        // Set before the wrapper is asked for and initialized, so the network starts with this
        // mode and seed.
        sdk::AdNetworkConfig::SetCurrent({mode, seed});
        sdk::AdsWrapper* ads = sdk::AdsWrapper::Instance();
        ads->SetRewardedResultHandler([this](sdk::RewardedResult r) { results.push_back(r); });
        ads->Init("testkey01");
        Frames(2);
        return ads->mediation();
    }

    // Whether each of `count` banner loads was filled, in order.
    std::vector<bool> BannerFills(sdk::MediationSdk& network, int count) {
        std::vector<bool> fills;
        network.BannerLoaded.Subscribe([&fills] { fills.push_back(true); });
        network.BannerLoadFailed.Subscribe([&fills] { fills.push_back(false); });
        network.LoadBanner();
        // A failed load is not requested again here, because the network retries by itself. After
        // a fill, the banner has to be shown and clicked away before the next load is asked for.
        while (static_cast<int>(fills.size()) < count) {
            world->Step(0.5f);
            if (!fills.empty() && fills.back() && !network.bannerVisible()) {
                network.ShowBanner();
                network.ClickBanner();  // collapses it; ask for the next one
                network.LoadBanner();
            }
        }
        // Cuts any surplus from the last step, so that two runs can be compared at equal length.
        fills.resize(count);
        return fills;
    }

    std::vector<sdk::RewardedResult> results;
};

TEST_F(MediationSdkTest, AFlakyNetworkFillsAboutHalfTheLoadsRepeatablyFromItsSeed) {
    std::vector<bool> first = BannerFills(Start(sdk::AdFillMode::Flaky, 42), 100);
    int filled = 0;
    for (bool f : first)
        filled += f ? 1 : 0;
    EXPECT_GT(filled, 30);
    EXPECT_LT(filled, 70);

    // Assigning a new world directly would build it while the old one still lived, so the old one
    // is destroyed first.
    world.reset();  // one world at a time
    world = std::make_unique<engine::World>();
    EXPECT_EQ(BannerFills(Start(sdk::AdFillMode::Flaky, 42), 100), first) << "same seed";
}

TEST_F(MediationSdkTest, WithoutFillNothingIsEverAvailableAndLoadsAreRetried) {
    sdk::MediationSdk& network = Start(sdk::AdFillMode::NoFill);
    std::vector<bool> fills = BannerFills(network, 3);
    EXPECT_EQ(fills, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(network.IsRewardedVideoAvailable());
    EXPECT_FALSE(network.IsInterstitialReady());
    EXPECT_FALSE(network.ShowInterstitial("none"));
    // The Failed result is expected without stepping a frame, so a caller learns at once that no
    // video will play.
    sdk::AdsWrapper::Instance()->ShowRewardedVideo("dig_button");
    EXPECT_EQ(results, std::vector<sdk::RewardedResult>{sdk::RewardedResult::Failed});
    EXPECT_FALSE(network.openAd().has_value());
}

TEST_F(MediationSdkTest, AnInterstitialClosesOnlyOncePlayedThroughAndOnlyOnce) {
    sdk::MediationSdk& network = Start(sdk::AdFillMode::Fill);
    int opened = 0, closed = 0;
    network.InterstitialOpened.Subscribe([&opened] { ++opened; });
    network.InterstitialClosed.Subscribe([&closed] { ++closed; });
    ASSERT_TRUE(network.ShowInterstitial("none"));
    EXPECT_FALSE(network.IsRewardedVideoAvailable()) << "one full-screen ad at a time";
    EXPECT_FALSE(network.ShowRewardedVideo("dig_button"));
    Advance(2.0f);
    network.CloseAd();
    EXPECT_EQ(closed, 0) << "no close before its 3 s";
    // Now 2 s + 1 s have played, so the first close counts. The second finds nothing open and must
    // not raise the event again.
    Advance(1.0f);
    network.CloseAd();
    network.CloseAd();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    // The replacement ad needs a frame to load.
    Frames(1);
    EXPECT_TRUE(network.IsInterstitialReady()) << "the next one is loaded";
}

TEST_F(MediationSdkTest, ARewardedVideoIsSkippedBeforeItsEndAndFinishedAfter) {
    sdk::MediationSdk& network = Start(sdk::AdFillMode::Fill);
    ASSERT_TRUE(network.ShowRewardedVideo("dig_button"));
    // The video lasts 5 s. Unlike the interstitial it can be closed early, at 4.9 s, which gives
    // Skipped; at 5.0 s the result is Finished.
    Advance(4.9f);
    network.CloseAd();
    Frames(1);
    ASSERT_TRUE(network.ShowRewardedVideo("dig_button"));
    Advance(5.0f);
    network.CloseAd();
    EXPECT_EQ(results, (std::vector<sdk::RewardedResult>{sdk::RewardedResult::Skipped,
                                                         sdk::RewardedResult::Finished}));
    // Skipped videos count as shown too.
    EXPECT_EQ(network.rewardedShown(), 2);
}

}  // namespace
