/*
 * Tells the boosts that run for a while from the offers with an immediate effect, and reads a
 * boost's seconds from the remote tuning at each call; a tuned -5 comes out as 0.
 */
#include "game/offers/OfferEffects.h"

#include <algorithm>

#include "game/tuning/RemoteManager.h"

namespace tessel {

bool OfferEffects::IsTimed(OfferType offer) {
    return offer == OfferType::IncrementSpeed || offer == OfferType::IncomeBoost;
}

int OfferEffects::Duration(OfferType offer, const RemoteManager* remote) {
    int seconds = 0;
    if (offer == OfferType::IncrementSpeed)
        seconds = RemoteManager::TuningOf(remote).SpeedOfferCoolDown;
    else if (offer == OfferType::IncomeBoost)
        seconds = RemoteManager::TuningOf(remote).IncomeOfferCoolDown;
    return std::max(seconds, 0);
}

}  // namespace tessel
