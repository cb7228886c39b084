#pragma once

#include <functional>
#include <string_view>

namespace sdk {

// The three kinds of advertisement the network serves.
enum class AdUnit { RewardedVideo, Interstitial, Banner };

// "rewarded_video", "interstitial", "banner": the ad unit as impressions report it.
constexpr std::string_view AdUnitName(AdUnit unit) {
    switch (unit) {
        case AdUnit::RewardedVideo:
            return "rewarded_video";
        case AdUnit::Interstitial:
            return "interstitial";
        case AdUnit::Banner:
            return "banner";
    }
    return "banner";
}

// What the player sees of the simulated ad network: a full-screen advertisement and the banner
// strip at the bottom of the screen. A component on the object that the template
// MediationSdk::kScreenTemplate builds implements it; the network tells it what to show and
// hears the player's taps through the two handlers.
class AdScreen {
public:
    virtual ~AdScreen() = default;

    // Covers the screen with a full-screen advertisement of `unit` that lasts `seconds`.
    virtual void OpenFullScreen(AdUnit unit, float seconds) = 0;
    // Every frame while it is open: the seconds left of its length (0 once it has played
    // through) and whether the close button is offered.
    virtual void ShowCountdown(float secondsLeft, bool closable) = 0;
    virtual void CloseFullScreen() = 0;
    virtual void SetBannerVisible(bool visible) = 0;

    // Set by the network.
    std::function<void()> onClose;
    std::function<void()> onBannerClick;
};

}  // namespace sdk
