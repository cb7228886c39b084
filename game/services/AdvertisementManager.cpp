/*
 * Turns ad callbacks and an interstitial counter into game actions. Awake claims the single
 * instance, hooks two callbacks and then initialises the ads wrapper; Start adds the banner,
 * closing and pause handlers. StartTimer launches a routine that counts up to interCounterMax,
 * after which a request has to get past a held piece and an open panel before it reaches
 * AdvertisementController::ShowInter. A closed interstitial or a finished rewarded video leads to
 * RestartTimer, which begins the next round. The banner callbacks share BannerLoaded, which
 * decides the layout that every helper is told to take.
 */
#include "game/services/AdvertisementManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/ActionManager.h"
#include "game/services/AdvertisementController.h"
#include "game/services/AdvertisementSettings.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/IBannerArea.h"
#include "game/services/IBannerLayout.h"
#include "game/tuning/RemoteManager.h"
#include "sdk/AdsWrapper.h"
#include "sdk/MediationSdk.h"

namespace tessel {

namespace {
// The placement as the network reports it with the impression; none leaves it to the network.
std::string PlacementName(EventMessageType placement) {
    if (placement == EventMessageType::none)
        return {};
    return std::string(EnumName(placement));
}
}  // namespace

void AdvertisementManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // The copy leaves before it hooks anything, so no callback is registered twice. The live
    // instance drops the old handlers first and then lays out the new scene.
    if (AdvertisementManager* live = instance.get(); live != nullptr && live != this) {
        live->OnSceneReloaded();
        live->OnRestartGame();
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    sdk::AdsWrapper* ads = sdk::AdsWrapper::Instance();
    // The closures hold a Ref and look it up on each call, so a callback that arrives after the
    // component is gone finds nullptr and does nothing.
    engine::Ref<AdvertisementManager> self(this);
    ads->SetRewardedResultHandler([self](sdk::RewardedResult result) {
        if (AdvertisementManager* manager = self.get())
            manager->OnRewardedResult(result);
    });
    ads->OnSdkInitialized.Subscribe([self] {
        if (AdvertisementManager* manager = self.get())
            manager->OnSdkInitialized();
    });
    // Init comes last so that both handlers are in place even if it reports back at once.
    ads->Init(AdvertisementSettings::Current().AppKey());
}

void AdvertisementManager::Start() {
    // A copy turned away by Awake must not subscribe here either, or each banner and pause
    // callback would be handled again.
    if (instance.get() != this)
        return;
    interCounter = 0.0f;
    sdk::AdsWrapper* ads = sdk::AdsWrapper::Instance();
    engine::Ref<AdvertisementManager> self(this);
    // Wraps a member function in a closure with the same Ref check, for the callbacks that carry
    // no arguments.
    auto call = [self](void (AdvertisementManager::*operation)()) {
        return [self, operation] {
            if (AdvertisementManager* manager = self.get())
                (manager->*operation)();
        };
    };
    ads->OnBannerLoaded.Subscribe(call(&AdvertisementManager::OnBannerLoaded));
    ads->OnBannerClicked.Subscribe(
        [] { AdvertisementEvent(AdvertisementEventStatus::banner_ad_tapped); });
    ads->OnBannerCollapsed.Subscribe([self](const std::string& /*reason*/) {
        if (AdvertisementManager* manager = self.get())
            manager->OnBannerCollapsed();
    });
    // An interstitial's closing is handled on two paths: this handler restarts the counter and
    // runs the completion callback, while the mediation event below ends the pause.
    ads->SetInterstitialClosedHandler(call(&AdvertisementManager::OnInterstitialClosed));
    sdk::MediationSdk& mediation = ads->mediation();
    mediation.InterstitialOpened.Subscribe(call(&AdvertisementManager::OnAdOpened));
    mediation.RewardedVideoOpened.Subscribe(call(&AdvertisementManager::OnAdOpened));
    mediation.InterstitialClosed.Subscribe(call(&AdvertisementManager::OnAdClosed));
    mediation.RewardedVideoClosed.Subscribe(call(&AdvertisementManager::OnAdClosed));
}

float AdvertisementManager::Interval() {
    return static_cast<float>(AdvertisementController::GetInterTimePass()
                                  ? AdvertisementController::InterstitialTimeOut()
                                  : AdvertisementController::InterstitialFirstTimeOut());
}

// Outside the lessons interCounter is kept, not zeroed: with 12 seconds counted and an interval of
// 30, the request comes after 18 more.
void AdvertisementManager::StartTimer() {
    interCounterMax = Interval();
    if (WaitForLessons()) {
        // Nothing interrupts the first-run lessons: the count starts when they end.
        interCounter = 0.0f;
    } else if (AdvertisementController::InterToggle()) {
        RestartCounter();
    }
    CheckBannerArea();
}

void AdvertisementManager::RestartTimer() {
    // This test needs the old count, so it precedes the reset, and it precedes Interval() because
    // that reads the flag. With a first time-out of 30, a count of 31 switches this and later
    // rounds to InterstitialTimeOut; a count of 12 leaves the flag as it was.
    if (interCounter >= static_cast<float>(AdvertisementController::InterstitialFirstTimeOut()))
        AdvertisementController::SetInterTimePass(true);
    interCounter = 0.0f;
    interCounterMax = Interval();
    if (WaitForLessons())
        return;
    if (AdvertisementController::InterToggle())
        RestartCounter();
}

// More than a query: when the lessons are running it also cancels pending waits and stops the
// counter routine, so a caller that gets true must not start the counter itself.
bool AdvertisementManager::WaitForLessons() {
    if (!ActionManager::IsTutorialRunning.Ask())
        return false;
    StopWaitingForRelease();
    engine::Routines::StopAll(this);
    lessonsWait_ =
        ActionManager::OnTutorialComplete.Subscribe<&AdvertisementManager::OnLessonsOver>(this);
    return true;
}

void AdvertisementManager::OnLessonsOver() {
    lessonsWait_.Reset();
    // A whole interval from the end of the lessons.
    interCounter = 0.0f;
    // Read again because the settings behind the interval may have changed while the lessons ran.
    interCounterMax = Interval();
    if (AdvertisementController::InterToggle())
        RestartCounter();
}

// Stopping before starting keeps a single counter routine; two would add 2 to interCounter every
// second. StopAll covers every routine of this component, so another one started on it would be
// stopped too. The count itself is left to the callers.
void AdvertisementManager::RestartCounter() {
    StopWaitingForRelease();
    engine::Routines::StopAll(this);
    engine::Routines::Start(this, CounterRoutine());
}

engine::Routine AdvertisementManager::CounterRoutine() {
    RemoteManager* remote = RemoteManager::Instance();
    // Read once per run, so a changed switch takes effect at the next RestartCounter. When it is
    // on, the loop goes on counting past the interval and HasPassedInterTimeOut stays true until a
    // restart.
    const bool waitForInput = RemoteManager::TuningOf(remote).InterWaitForInput;
    while (true) {
        co_await engine::Wait::RealSeconds(1.0f);
        interCounter += 1.0f;
        // With the switch on, the next touch on the island asks for the interstitial.
        if (HasPassedInterTimeOut() && !waitForInput) {
            // One run makes one request. With an interval of 30 it comes on the tick that brings
            // the count to 30, since the comparison is >=.
            RequestInterstitialAtInterval();
            co_return;
        }
    }
}

void AdvertisementManager::RequestInterstitialAtInterval() {
    if (ActionManager::HasAnySelectedField.Ask() != nullptr) {
        waitingForRelease_ = true;
        releaseWait_ = ActionManager::OnSelectedItemLeaved
                           .Subscribe<&AdvertisementManager::OnSelectedItemLeaved>(this);
        return;
    }
    ShowUnlessAPanelIsOpen();
}

void AdvertisementManager::OnSelectedItemLeaved() {
    // Has to come before the panel check: that check may begin a panel wait, which this call would
    // cancel again.
    StopWaitingForRelease();
    ShowUnlessAPanelIsOpen();
}

void AdvertisementManager::ShowUnlessAPanelIsOpen() {
    // An open card (a timed offer, the settings, a new island) is never covered: the
    // interstitial comes once the last of them closes.
    if (ActionManager::HasActiveUIPanel.Ask()) {
        waitingForPanel_ = true;
        panelWait_ =
            ActionManager::OnUIPanelClosed.Subscribe<&AdvertisementManager::OnPanelClosed>(this);
        return;
    }
    AdvertisementController::ShowInter();
}

void AdvertisementManager::OnPanelClosed() {
    // Ends the wait first, so that later panel closings do not ask for further interstitials.
    StopWaitingForRelease();
    AdvertisementController::ShowInter();
}

// Each subscription is reset only if its flag is up, so calling this with nothing pending is
// harmless. The panel part stands before the early return because a panel wait can exist without a
// release wait.
void AdvertisementManager::StopWaitingForRelease() {
    if (waitingForPanel_) {
        waitingForPanel_ = false;
        panelWait_.Reset();
    }
    if (!waitingForRelease_)
        return;
    waitingForRelease_ = false;
    releaseWait_.Reset();
}

void AdvertisementManager::OnSceneReloaded() {
    // The handlers belong to components of the scene that is gone; the hub was emptied too.
    AdvertisementController::OnRWCallback = nullptr;
    AdvertisementController::OnInterCompleteCallback = nullptr;
    // Lowering the flags is enough here, as the emptied hub no longer holds the listeners. The
    // next wait stores a new subscription.
    waitingForRelease_ = false;
    waitingForPanel_ = false;
}

void AdvertisementManager::AdvertisementEvent(AdvertisementEventStatus status) {
    AnalyticsEvents::AdvertisementEvent(status);
}

bool AdvertisementManager::HasRewardedAD() const {
    return sdk::AdsWrapper::Instance()->IsRewardedVideoAvailable();
}

bool AdvertisementManager::HasInterAD() const {
    return sdk::AdsWrapper::Instance()->IsInterstitialReady();
}

void AdvertisementManager::ShowRewarded(EventMessageType placement) {
    sdk::AdsWrapper::Instance()->ShowRewardedVideo(PlacementName(placement));
}

void AdvertisementManager::ShowInterstitial(EventMessageType placement) {
    sdk::AdsWrapper::Instance()->ShowInterstitial(PlacementName(placement));
}

void AdvertisementManager::OnRewardedResult(sdk::RewardedResult result) {
    // The cast goes by number, so both enums must keep the same values in step; reordering one
    // would hand the game the wrong result.
    auto gameResult = static_cast<RewardedAdResult>(static_cast<int>(result));
    // A copy: the handler may ask for the next video, which replaces the stored one.
    RewardedResultHandler handler = AdvertisementController::OnRWCallback;
    if (handler)
        handler(gameResult);
    // The handler hears of every result, but only a finished video earns a new interval. After any
    // other result a count of 25 stays 25.
    if (gameResult == RewardedAdResult::Finished)
        RestartTimer();
}

void AdvertisementManager::OnInterstitialClosed() {
    engine::Time::SetTimeScale(1.0f);
    AdvertisementEvent(AdvertisementEventStatus::int_ad_completed);
    // The counter restarts before the completion handler runs, so the handler already sees a count
    // of 0.
    RestartTimer();
    // Copied for the same reason as the rewarded handler: it may store a new callback while it is
    // running.
    std::function<void()> onComplete = AdvertisementController::OnInterCompleteCallback;
    if (onComplete)
        onComplete();
}

void AdvertisementManager::OnAdOpened() {
    // Only the first opening saves the time scale. If a second came before the closing, it would
    // save the 0 set below and the game would stay frozen afterwards; this way a game at 1 returns
    // to 1.
    if (!pausedForAd_) {
        savedTimeScale_ = engine::Time::timeScale();
        pausedForAd_ = true;
        engine::AudioListener::SetPause(true);
    }
    engine::Time::SetTimeScale(0.0f);
}

void AdvertisementManager::OnAdClosed() {
    // A closing without a matching opening must not write an old saved scale over the current one.
    if (!pausedForAd_)
        return;
    pausedForAd_ = false;
    engine::Time::SetTimeScale(savedTimeScale_);
    engine::AudioListener::SetPause(false);
}

void AdvertisementManager::OnSdkInitialized() {
    if (AdvertisementController::BannerToggle())
        sdk::AdsWrapper::Instance()->LoadBanner();
}

void AdvertisementManager::OnBannerLoaded() {
    sdk::AdsWrapper::Instance()->ShowBanner();
    // Set before the layout call, because both CheckBannerArea and the helper loop read it.
    BannerLoaded = true;
    // OnRestartGame applies the banner strip to the canvas first.
    OnRestartGame();
}

void AdvertisementManager::OnBannerCollapsed() {
    // The layout is not touched here; helpers follow the lowered flag at the next OnRestartGame.
    BannerLoaded = false;
    if (AdvertisementController::BannerToggle())
        sdk::AdsWrapper::Instance()->LoadBanner();
}

void AdvertisementManager::CheckBannerArea() {
    if (!BannerLoaded)
        return;
    if (IBannerArea* canvas = engine::World::Current().FindObjectOfType<IBannerArea>(true))
        canvas->BannerArea();
}

void AdvertisementManager::OnRestartGame() {
    CheckBannerArea();
    std::vector<IBannerLayout*> helpers =
        engine::World::Current().FindObjectsOfType<IBannerLayout>(true);
    // Stable, so helpers of equal order keep the sequence in which they were found: orders 1, 0,
    // 1, 0 become 0, 0, 1, 1 with each pair unswapped.
    std::stable_sort(helpers.begin(), helpers.end(), [](IBannerLayout* a, IBannerLayout* b) {
        return a->BannerLayoutOrder() < b->BannerLayoutOrder();
    });
    for (IBannerLayout* helper : helpers) {
        if (BannerLoaded) {
            helper->OnBannerLoaded();
        } else {
            helper->SetSize();
        }
    }
}

}  // namespace tessel
