/*
 * Turns a button press into one rewarded advertisement request and passes its outcome on. The
 * button stays disabled while a request is pending, and the request's number ties an answer to the
 * press that caused it. A finished advertisement is announced on the hub first and through
 * OnClickCallback second; a skipped or failed one brings a toast and a callback with false.
 */
#include "game/offers/OfferRWController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/ActionManager.h"
#include "game/framework/OrrinEnum.h"
#include "game/offers/OfferEffects.h"
#include "game/offers/OfferTimer.h"
#include "game/services/AdvertisementController.h"

namespace tessel {

void OfferRWController::Start() {
    if (offerButton.get() == nullptr)
        offerButton = GetComponent<engine::Button>();
    if (engine::Button* button = offerButton.get())
        button->onClick.AddListener([this] { OnPress(); }, this);
}

void OfferRWController::OnPress() {
    if (pendingRequest != 0)
        return;
    auto [placement, source] = Velmora::OrrinEnum::GetOfferEventMessage(offerType);
    SetInteractable(false);
    // Numbers start at 1, so a pendingRequest of 0 means that nothing is waiting.
    std::uint64_t request = ++lastRequest;
    pendingRequest = request;
    // The offer is captured with the press, because SetOfferType may change offerType before the
    // answer comes.
    OfferType offer = offerType;
    engine::Ref<OfferRWController> self = this;
    // The gateway itself says "Ad is not ready!" when there is no video.
    AdvertisementController::ShowRewardedAD(
        placement, source, {},
        [self, request](bool available) {
            if (OfferRWController* button = self.get())
                button->OnHasAd(request, available);
        },
        [self, request, offer](RewardedAdResult result) {
            if (OfferRWController* button = self.get())
                button->OnResult(request, offer, result);
        });
}

void OfferRWController::OnHasAd(std::uint64_t request, bool available) {
    // An available video leaves the request pending until OnResult; only the lack of one ends it
    // here and frees the button.
    if (available || request != pendingRequest)
        return;
    pendingRequest = 0;
    SetInteractable(true);
}

void OfferRWController::OnResult(std::uint64_t request, OfferType offer, RewardedAdResult result) {
    if (request != pendingRequest)
        return;
    pendingRequest = 0;
    SetInteractable(true);
    if (result == RewardedAdResult::Finished)
        OnRWSuccessfullyCompleted(offer);
    else
        OnRWSkippedOrFailed(offer);
}

void OfferRWController::OnRWSuccessfullyCompleted(OfferType offer) {
    OfferTimer* timer = offerTimer.get();
    bool alreadyRunning =
        OfferEffects::IsTimed(offer) && timer != nullptr && timer->IsRunning(offer);
    // A boost that still runs is not announced again; the callback below goes out all the same and
    // lets the timer count from the top.
    if (!alreadyRunning)
        ActionManager::OnOfferRWActivated.Raise(offer);
    OnClickCallback.Raise(offer, true);
}

void OfferRWController::OnRWSkippedOrFailed(OfferType offer) {
    ActionManager::ShowToastMessage.Raise(std::string(AdvertisementController::kAdNotCompleted));
    OnClickCallback.Raise(offer, false);
}

void OfferRWController::SetInteractable(bool interactable) {
    if (engine::Button* button = offerButton.get())
        button->SetInteractable(interactable);
}

}  // namespace tessel
