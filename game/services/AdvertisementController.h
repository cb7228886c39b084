#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Rect.h"
#include "game/core/GameEnums.h"

namespace engine {
class Object;
}

namespace tessel {

// Receives whether an advertisement is available.
using HasAdHandler = std::function<void(bool)>;
// Receives how a rewarded advertisement ended; only Finished earns the reward.
using RewardedResultHandler = std::function<void(RewardedAdResult)>;

// The game's gateway to advertisements: every rewarded video, interstitial and the banner go
// through here and the AdvertisementManager behind it.
//
// A rewarded path, as the shop, dig, upgrade and offer buttons use it:
//
//   AdvertisementController::ShowRewardedAD(
//       EventMessageType::dig_button, EventMessageType::dig_button, buttonRect,
//       nullptr,  // the gateway itself toasts "Ad is not ready!" when there is no video
//       AdvertisementController::RewardWhenFinished(this, [this] { GrantReward(); }));
//
// Handlers run on the main thread, later, when the video closes: hold scene objects through a
// Ref. A scene reload forgets the handlers of the scene it unloads.
class AdvertisementController {
public:
    AdvertisementController() = delete;

    // The toast of a rewarded request that finds no video.
    static constexpr std::string_view kAdNotReady = "Ad is not ready!";
    // The toast callers show for any result but Finished.
    static constexpr std::string_view kAdNotCompleted = "Ad is not completed!";
    // Preference: 1 once an interval of at least the first timeout has been completed.
    static constexpr std::string_view kInterTimePassKey = "InterTimePass";

    // The result handler of the rewarded video being shown; replaced by every rewarded request
    // that finds a video.
    static inline RewardedResultHandler OnRWCallback;
    // Runs when the interstitial being shown closes; replaced by every interstitial shown.
    static inline std::function<void()> OnInterCompleteCallback;

    // The remote switches, read each time they are asked for.
    // "banner_toggle" (default true): false means no banner and no banner strip.
    static bool BannerToggle();
    // "inter_toggle" (default true): false means no interstitial ever and no counter.
    static bool InterToggle();
    // "interstitial_timeout" (default 90): seconds between interstitials after the first.
    static int InterstitialTimeOut();
    // "interstitial_first_timeout" (default 60): seconds before the first interstitial.
    static int InterstitialFirstTimeOut();
    // The end panel asks for its interstitial before it opens, never on its buttons.
    static bool InterOnGameEnd() { return false; }

    // Rewarded request. Without a video: `hasAd` hears false and the toast "Ad is not ready!"
    // shows. With one: `hasAd` hears true, the video plays and `onResult` hears how it ended.
    // `buttonRect` (the pressed button on screen) is not used.
    static void ShowRewardedAD(EventMessageType placement, EventMessageType source,
                               engine::Rect buttonRect = {}, const HasAdHandler& hasAd = nullptr,
                               RewardedResultHandler onResult = nullptr);
    // The usual result handler: runs `reward` when the video was watched to its end and shows
    // "Ad is not completed!" otherwise; does nothing once `owner` is gone (the scene was
    // reloaded while the video played), so `reward` may use `owner` through a plain pointer.
    static RewardedResultHandler RewardWhenFinished(const engine::Object* owner,
                                                    std::function<void()> reward);
    // Interstitial request: shown only when the switch is on, one is ready and the interval is
    // over; `hasAd` hears whether it is shown, `onComplete` runs when it closes.
    static void ShowInter(EventMessageType placement = EventMessageType::none,
                          EventMessageType source = EventMessageType::none,
                          const HasAdHandler& hasAd = nullptr,
                          std::function<void()> onComplete = nullptr);

    // Each calls the handler at once, before returning; nothing without a handler.
    static void HasRewardedAD(const HasAdHandler& handler);
    static void HasInterstitialAD(const HasAdHandler& handler);
    // The interstitial readiness again (no network test is made).
    static void CheckInternetAvailable(const HasAdHandler& handler);
    // Shows the rewarded video if one is still available; otherwise does nothing.
    static void RequestRewarded(EventMessageType placement = EventMessageType::none);

    static bool GetInterTimePass();
    static void SetInterTimePass(bool passed);
};

}  // namespace tessel
