#pragma once

#include "game/core/GameEnums.h"

namespace tessel {

class RemoteManager;

// What a watched offer does and for how long. The offer's advertisement button announces it on
// the hub (OnOfferRWActivated) and the countdown announces the end of a timed boost
// (OnOfferRWCompleted); the components that carry the offers out react to both:
//
//   offer              granted by                                     lasts
//   IncrementSpeed     every mill turns at a multiple of its speed    "speed_offer_cooldown" s
//   IncomeBoost        harvest coins pay a multiple on arrival         "income_offer_cooldown" s
//   OfflineEarnOffer   the panel pays the multiplied offline earnings  at once
//   UpgradeCropsOffer  every placed piece grows the next plant kind    at once
//   TriangleOffer      a free single triangle comes into the shop      at once
//   DiscardOffer       every shop slot throws its piece away           at once
class OfferEffects {
public:
    OfferEffects() = delete;

    // The two boosts that run for a while and then end.
    static bool IsTimed(OfferType offer);
    // Seconds the offer's effect lasts: the remote duration of a timed boost (never below 0),
    // 0 for everything that happens at once.
    static int Duration(OfferType offer, const RemoteManager* remote);
};

}  // namespace tessel
