/*
 * Builds the ads object on first use and forwards the game's calls to the mediation component
 * beside it. Results come back the other way: Connect subscribes to the mediation events and turns
 * them into handler calls or the wrapper's own events. Every forwarding method relies on Connect
 * having set mediation_, which Instance does before handing the wrapper out.
 */
#include "sdk/AdsWrapper.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "sdk/MediationSdk.h"

namespace sdk {

AdsWrapper* AdsWrapper::Instance() {
    if (AdsWrapper* live = instance.get())
        return live;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr)
        return nullptr;
    engine::GameObject* holder = engine::GameObject::Create("Ads");
    holder->SetHidden(true);
    world->DontDestroyOnLoad(holder);
    auto* mediation = holder->AddComponent<MediationSdk>();
    auto* wrapper = holder->AddComponent<AdsWrapper>();
    wrapper->Connect(mediation);
    // Stored only after Connect, so later callers get this wrapper with its subscriptions in
    // place.
    instance = wrapper;
    return wrapper;
}

void AdsWrapper::Connect(MediationSdk* mediation) {
    mediation_ = mediation;
    // The wrapper hears the SDK before anyone the game subscribes later.
    mediation->Initialized.Subscribe([this] { OnSdkInitialized.Raise(); });
    // A video closed early arrives as false and becomes Skipped; one played to its end becomes
    // Finished. Failed does not come this way but from ShowRewardedVideo.
    mediation->RewardedVideoCompleted.Subscribe([this](bool finished) {
        ReportRewarded(finished ? RewardedResult::Finished : RewardedResult::Skipped);
    });
    mediation->InterstitialClosed.Subscribe([this] {
        // The handler is looked up when the event fires, so one set or replaced after Connect
        // still takes effect, and an empty one is skipped.
        if (interstitialClosed_)
            interstitialClosed_();
    });
    mediation->BannerLoaded.Subscribe([this] { OnBannerLoaded.Raise(); });
    mediation->BannerClicked.Subscribe([this] { OnBannerClicked.Raise(); });
    mediation->BannerCollapsed.Subscribe(
        [this](const std::string& why) { OnBannerCollapsed.Raise(why); });
}

void AdsWrapper::Init(const std::string& appKey) {
    mediation_->Init(appKey);
}

void AdsWrapper::SetRewardedResultHandler(std::function<void(RewardedResult)> handler) {
    rewardedResult_ = std::move(handler);
}

void AdsWrapper::SetInterstitialClosedHandler(std::function<void()> handler) {
    interstitialClosed_ = std::move(handler);
}

void AdsWrapper::ReportRewarded(RewardedResult result) {
    if (rewardedResult_)
        rewardedResult_(result);
}

bool AdsWrapper::IsRewardedVideoAvailable() const {
    return mediation_->IsRewardedVideoAvailable();
}

void AdsWrapper::ShowRewardedVideo(std::string_view placement) {
    // On refusal Failed reaches the handler before this call returns. Otherwise the result waits
    // until the player closes the video.
    if (!mediation_->ShowRewardedVideo(placement))
        ReportRewarded(RewardedResult::Failed);
}

bool AdsWrapper::IsInterstitialReady() const {
    return mediation_->IsInterstitialReady();
}

void AdsWrapper::ShowInterstitial(std::string_view placement) {
    // The returned success flag is dropped: with nothing ready, the closed handler is not called,
    // so callers should ask IsInterstitialReady first.
    mediation_->ShowInterstitial(placement);
}

void AdsWrapper::LoadBanner() {
    mediation_->LoadBanner();
}

void AdsWrapper::ShowBanner() {
    mediation_->ShowBanner();
}

}  // namespace sdk
