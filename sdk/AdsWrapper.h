#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"
#include "sdk/SdkEvent.h"

namespace sdk {

class MediationSdk;

// How a rewarded video ended, as the wrapper reports it.
enum class RewardedResult { Failed = 0, Skipped = 1, Finished = 2 };

// The publisher's ads wrapper: the calls a game makes to show advertisements, over the
// mediation SDK it drives. One handler each receives the result of a rewarded video and the
// close of an interstitial; the SDK's start and the banner's life are events.
//
//   sdk::AdsWrapper* ads = sdk::AdsWrapper::Instance();
//   ads->SetRewardedResultHandler([](sdk::RewardedResult r) { ... });
//   ads->Init(appKey);
//   if (ads->IsRewardedVideoAvailable()) ads->ShowRewardedVideo("dig_button");
class AdsWrapper : public engine::Behaviour {
public:
    // The single instance, made on first use together with its mediation SDK on a hidden
    // object "Ads" that is kept across scene loads. nullptr only when there is no world.
    static AdsWrapper* Instance();

    // Starts the mediation SDK with the application key; OnSdkInitialized follows once it is
    // ready. A second call does nothing.
    void Init(const std::string& appKey);
    void SetRewardedResultHandler(std::function<void(RewardedResult)> handler);
    void SetInterstitialClosedHandler(std::function<void()> handler);

    bool IsRewardedVideoAvailable() const;
    // Shows the loaded video; the result handler hears Failed when there is none to show.
    void ShowRewardedVideo(std::string_view placement);
    bool IsInterstitialReady() const;
    // Shows the loaded interstitial; nothing when there is none.
    void ShowInterstitial(std::string_view placement);
    void LoadBanner();
    void ShowBanner();

    MediationSdk& mediation() const { return *mediation_; }

    SdkEvent<> OnSdkInitialized;
    SdkEvent<> OnBannerLoaded;
    SdkEvent<> OnBannerClicked;
    SdkEvent<const std::string&> OnBannerCollapsed;

private:
    void Connect(MediationSdk* mediation);
    void ReportRewarded(RewardedResult result);

    MediationSdk* mediation_ = nullptr;  // on the same object
    std::function<void(RewardedResult)> rewardedResult_;
    std::function<void()> interstitialClosed_;
    static inline engine::WorldRef<AdsWrapper> instance;
};

}  // namespace sdk
