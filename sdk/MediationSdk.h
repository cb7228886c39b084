#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"
#include "sdk/AdNetworkConfig.h"
#include "sdk/AdScreen.h"
#include "sdk/SdkEvent.h"

namespace sdk {

// The simulated advertising mediation SDK. It loads one rewarded video, one interstitial and one
// banner at a time from a network that fills each load request as AdNetworkConfig says, shows a
// loaded full-screen ad on the AdScreen for its length in real seconds (so it runs on while the
// game is paused), reports every impression with its revenue to AdImpressions, and loads the
// next ad once one has been shown. An unfilled load is tried again after kRetrySeconds.
//
// A load completes in the first frame after it was asked for; everything is counted in real
// time, so the simulated clock of a headless run drives it as a wall clock drives a window.
class MediationSdk : public engine::Behaviour {
public:
    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr float kRetrySeconds = 10.0f;
    // The template that builds the advertisement's look; without one ads still run, unseen.
    static constexpr const char* kScreenTemplate = "SimulatedAdScreen";
    static constexpr std::string_view kNetworkName = "simulated_network";

    // The live SDK, or nullptr before the ads wrapper made one.
    static MediationSdk* Instance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Starts the SDK with the application key; it reports Initialized in the next frame and
    // then loads a rewarded video and an interstitial. A second call does nothing.
    void Init(std::string appKey);
    bool IsInitialized() const { return initialized_; }
    const std::string& appKey() const { return appKey_; }

    // A loaded ad that can be shown now: none while another full-screen ad is open.
    bool IsRewardedVideoAvailable() const;
    bool IsInterstitialReady() const;
    // Shows the loaded ad; false (and nothing happens) when none is available.
    bool ShowRewardedVideo(std::string_view placement);
    bool ShowInterstitial(std::string_view placement);

    // Asks for a banner; BannerLoaded or BannerLoadFailed follows. Nothing while one is loading.
    void LoadBanner();
    // Puts the loaded banner on screen; nothing when none is loaded.
    void ShowBanner();

    // The player's taps, from the screen or from a test. Closing a rewarded video before its
    // end skips it; an interstitial can be closed once it has played through. A close with
    // nothing open, or a second close, does nothing.
    void CloseAd();
    // A tap on the banner: BannerClicked, then the banner collapses (BannerCollapsed) and is
    // gone until the next one loads.
    void ClickBanner();

    // What is on screen.
    std::optional<AdUnit> openAd() const;
    float secondsLeft() const;
    bool closable() const;
    bool bannerVisible() const { return bannerVisible_; }
    int rewardedShown() const { return rewardedShown_; }
    int interstitialsShown() const { return interstitialsShown_; }

    SdkEvent<> Initialized;
    SdkEvent<> InterstitialOpened;
    SdkEvent<> InterstitialClosed;
    SdkEvent<> RewardedVideoOpened;
    // Before RewardedVideoClosed: true when the video played to its end.
    SdkEvent<bool> RewardedVideoCompleted;
    SdkEvent<> RewardedVideoClosed;
    SdkEvent<> BannerLoaded;
    SdkEvent<> BannerLoadFailed;
    SdkEvent<> BannerClicked;
    SdkEvent<const std::string&> BannerCollapsed;

private:
    // One ad unit's load state.
    struct Slot {
        bool loaded = false;
        bool loading = false;
        double due = 0.0;  // real time at which the pending load completes
    };
    struct Showing {
        AdUnit unit;
        std::string placement;
        double openedAt;
        float length;
    };

    void RequestLoad(Slot& slot, float delay = 0.0f);
    // Completes a due load: true when the network filled it.
    bool CompleteLoad(Slot& slot);
    bool Filled();
    bool ShowFullScreen(AdUnit unit, std::string_view placement);
    void ReportImpression(AdUnit unit, std::string_view placement);
    AdScreen* Screen();
    static double Now();

    std::string appKey_;
    bool initPending_ = false;
    bool initialized_ = false;
    Slot rewarded_;
    Slot interstitial_;
    Slot banner_;
    bool bannerVisible_ = false;
    std::optional<Showing> open_;
    int rewardedShown_ = 0;
    int interstitialsShown_ = 0;
    std::mt19937 coin_;
    engine::Ref<engine::GameObject> screenObject_;
    static inline engine::WorldRef<MediationSdk> instance;
};

}  // namespace sdk
