#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/GameEnums.h"

namespace sdk {
enum class RewardedResult;
}

namespace tessel {

// The ad gateway's component: owns the ads wrapper, the interstitial counter and the banner
// state, pauses the game while an advertisement covers the screen, and keeps the banner loaded
// and the layout adapted to it. One live instance survives scene reloads; the copy that a
// later scene load makes re-applies the banner layout to the new scene and removes itself.
//
// The interstitial counter counts real seconds from StartTimer (play begins); at the interval it
// asks for an interstitial (once the player has let go of any held piece and no card such as a
// timed offer is open) and stops until the
// next StartTimer or RestartTimer. RestartTimer runs after every finished rewarded video and
// every closed interstitial.
class AdvertisementManager : public engine::Behaviour {
public:
    // The interval until the timer is first started.
    static constexpr float kInitialInterval = 30.0f;

    // The live instance, or nullptr.
    static AdvertisementManager* Instance() { return instance.get(); }

    // Real-time seconds counted since the last timer restart.
    float interCounter = 0.0f;
    // The current interval in seconds.
    float interCounterMax = kInitialInterval;
    // A banner is loaded and shown.
    bool BannerLoaded = false;

    void Awake() override;
    void Start() override;

    void StartTimer();
    void RestartTimer();
    // Re-applies the banner layout to the scene: the banner strip, then every layout helper.
    void OnRestartGame();
    // Applies the banner strip to the canvas when a banner is loaded.
    void CheckBannerArea();
    static void AdvertisementEvent(AdvertisementEventStatus status);

    bool HasPassedInterTimeOut() const { return interCounter >= interCounterMax; }
    bool HasRewardedAD() const;
    bool HasInterAD() const;
    // The wrapper's show calls; the controller decides whether to make them.
    void ShowRewarded(EventMessageType placement);
    void ShowInterstitial(EventMessageType placement);

    // An advertisement covers the screen (time and sound are paused).
    bool adOpen() const { return pausedForAd_; }
    // The counter waits for the held piece to be let go before it asks for an interstitial.
    bool waitingForRelease() const { return waitingForRelease_; }
    // The counter waits for an open card (a timed offer, ...) to close before it asks.
    bool waitingForPanel() const { return waitingForPanel_; }

private:
    // InterstitialTimeOut once "InterTimePass" is set, else InterstitialFirstTimeOut.
    static float Interval();
    void RestartCounter();
    // While the first-run lessons run the counter stands at 0 and starts when they end; true
    // when it has to wait.
    bool WaitForLessons();
    void OnLessonsOver();
    engine::Routine CounterRoutine();
    void RequestInterstitialAtInterval();
    void OnSelectedItemLeaved();
    void ShowUnlessAPanelIsOpen();
    void OnPanelClosed();
    // Stops waiting for the held piece and for the open card.
    void StopWaitingForRelease();
    // A new scene replaced the one whose components gave the stored ad handlers.
    void OnSceneReloaded();

    void OnSdkInitialized();
    void OnRewardedResult(sdk::RewardedResult result);
    void OnInterstitialClosed();
    void OnAdOpened();
    void OnAdClosed();
    void OnBannerLoaded();
    void OnBannerCollapsed();

    float savedTimeScale_ = 1.0f;
    bool pausedForAd_ = false;
    bool waitingForRelease_ = false;
    bool waitingForPanel_ = false;
    static inline engine::WorldRef<AdvertisementManager> instance;
    // Waits for the end of the lessons, and for the held piece to be let go.
    engine::Subscription lessonsWait_;
    engine::Subscription releaseWait_;
    engine::Subscription panelWait_;
};

}  // namespace tessel
