#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEnums.h"
#include "game/core/HubEvent.h"

namespace engine {
class Button;
}

namespace tessel {

class OfferTimer;

// The offer panel's advertisement button. A press asks for a rewarded advertisement; when it has
// been watched to the end the offer is announced on the hub (OnOfferRWActivated) before the
// panel hears of the success, so the boost already runs when the panel closes.
class OfferRWController : public engine::Behaviour {
public:
    // The button itself (found on the same object when not authored).
    engine::Ref<engine::Button> offerButton;
    // The countdown of the timed boosts: a boost that still runs is extended by it, not
    // granted a second time.
    engine::Ref<OfferTimer> offerTimer;
    // After every advertisement attempt: the offer and whether it was earned.
    Event<OfferType, bool> OnClickCallback;

    OfferType GetOfferType() const { return offerType; }
    void SetOfferType(OfferType offer) { offerType = offer; }

    void Start() override;
    // Asks for the advertisement of the current offer.
    void OnPress();

private:
    void OnHasAd(std::uint64_t request, bool available);
    void OnResult(std::uint64_t request, OfferType offer, RewardedAdResult result);
    void OnRWSuccessfullyCompleted(OfferType offer);
    void OnRWSkippedOrFailed(OfferType offer);
    void SetInteractable(bool interactable);

    OfferType offerType = OfferType::None;
    // The request waiting for its answer; an answer to any other is dropped, so one
    // advertisement never grants its offer twice.
    std::uint64_t pendingRequest = 0;
    std::uint64_t lastRequest = 0;
};

}  // namespace tessel
