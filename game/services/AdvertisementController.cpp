/*
 * Stands between the game and AdvertisementManager: it checks whether an ad may be shown, tells
 * the caller through a HasAdHandler, reports the event and then asks the manager to show the ad.
 * The availability handlers are called before the asking method returns, so ShowRewardedAD and
 * ShowInter can collect the answers in local variables. The callback for an ad's end is stored
 * before the ad is requested, and a refused request leaves the stored one as it was.
 */
#include "game/services/AdvertisementController.h"

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ActionManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/AnalyticsEvents.h"
#include "sdk/RemoteConfig.h"

namespace tessel {

namespace {
// Callers may pass no handler, and calling an empty std::function would throw.
void Answer(const HasAdHandler& handler, bool answer) {
    if (handler)
        handler(answer);
}
}  // namespace

bool AdvertisementController::BannerToggle() {
    // Asked of the remote configuration at each call, so no copy is kept here; true is the
    // fallback.
    return sdk::RemoteConfig::Current().GetBool("banner_toggle", true);
}

bool AdvertisementController::InterToggle() {
    return sdk::RemoteConfig::Current().GetBool("inter_toggle", true);
}

int AdvertisementController::InterstitialTimeOut() {
    return sdk::RemoteConfig::Current().GetInt("interstitial_timeout", 90);
}

int AdvertisementController::InterstitialFirstTimeOut() {
    return sdk::RemoteConfig::Current().GetInt("interstitial_first_timeout", 60);
}

RewardedResultHandler AdvertisementController::RewardWhenFinished(const engine::Object* owner,
                                                                  std::function<void()> reward) {
    // Holds the owner's life record, not the owner, so the check still works after the owner is
    // gone; a result that arrives then gives neither reward nor message. The owner must exist when
    // this is called.
    return [life = owner->life(), reward = std::move(reward)](RewardedAdResult result) {
        if (!life->alive)
            return;
        if (result == RewardedAdResult::Finished)
            reward();
        else
            ActionManager::ShowToastMessage.Raise(std::string(kAdNotCompleted));
    };
}

void AdvertisementController::ShowRewardedAD(EventMessageType placement, EventMessageType source,
                                             engine::Rect /*buttonRect*/, const HasAdHandler& hasAd,
                                             RewardedResultHandler onResult) {
    bool available = false;
    HasRewardedAD([&available](bool answer) { available = answer; });
    Answer(hasAd, available);
    if (!available) {
        ActionManager::ShowToastMessage.Raise(std::string(kAdNotReady));
        return;
    }
    OnRWCallback = std::move(onResult);
    AdvertisementManager::AdvertisementEvent(AdvertisementEventStatus::rw_ad_impression);
    AdvertisementManager::AdvertisementEvent(AdvertisementEventStatus::rw_ad_tapped);
    if (placement != EventMessageType::none) {
        if (AnalyticsEvents* analytics = AnalyticsEvents::Instance())
            analytics->ButtonEvent(placement, true, source);
    }
    RequestRewarded(placement);
}

// The gates run in order: toggle, ad ready, time-out passed. A refusal answers false once and
// drops onComplete uncalled; one by the time-out or a missing manager also reports the button
// event with false, unless the placement is `none`.
void AdvertisementController::ShowInter(EventMessageType placement, EventMessageType source,
                                        const HasAdHandler& hasAd,
                                        std::function<void()> onComplete) {
    if (!InterToggle()) {
        Answer(hasAd, false);
        return;
    }
    bool online = false;
    CheckInternetAvailable([&online](bool answer) { online = answer; });
    bool ready = false;
    if (online)
        HasInterstitialAD([&ready](bool answer) { ready = answer; });
    if (!ready) {
        Answer(hasAd, false);
        return;
    }
    AdvertisementManager* manager = AdvertisementManager::Instance();
    if (manager == nullptr || !manager->HasPassedInterTimeOut()) {
        Answer(hasAd, false);
        if (placement != EventMessageType::none) {
            if (AnalyticsEvents* analytics = AnalyticsEvents::Instance())
                analytics->ButtonEvent(placement, false, source);
        }
        return;
    }
    if (!InterToggle()) {
        Answer(hasAd, false);
        return;
    }
    AdvertisementManager::AdvertisementEvent(AdvertisementEventStatus::int_ad_impression);
    OnInterCompleteCallback = std::move(onComplete);
    // The caller hears true before the manager is asked to show the ad.
    Answer(hasAd, true);
    manager->ShowInterstitial(placement);
}

void AdvertisementController::HasRewardedAD(const HasAdHandler& handler) {
    if (!handler)
        return;
    AdvertisementManager* manager = AdvertisementManager::Instance();
    // No manager counts as no ad, so a given handler is called once either way.
    handler(manager != nullptr && manager->HasRewardedAD());
}

void AdvertisementController::HasInterstitialAD(const HasAdHandler& handler) {
    if (!handler)
        return;
    AdvertisementManager* manager = AdvertisementManager::Instance();
    handler(manager != nullptr && manager->HasInterAD());
}

void AdvertisementController::CheckInternetAvailable(const HasAdHandler& handler) {
    // Answers with interstitial readiness; no network test is made here, so in ShowInter both
    // questions have the same source.
    HasInterstitialAD(handler);
}

void AdvertisementController::RequestRewarded(EventMessageType placement) {
    AdvertisementManager* manager = AdvertisementManager::Instance();
    // Without a manager or a ready ad nothing is shown.
    if (manager != nullptr && manager->HasRewardedAD())
        manager->ShowRewarded(placement);
}

bool AdvertisementController::GetInterTimePass() {
    // A missing key reads as false, and so does a stored value other than 1.
    return engine::Preferences::GetInt(kInterTimePassKey, 0) == 1;
}

void AdvertisementController::SetInterTimePass(bool passed) {
    engine::Preferences::SetInt(kInterTimePassKey, passed ? 1 : 0);
}

}  // namespace tessel
