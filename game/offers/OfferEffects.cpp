/*
 * Sorts offers into timed boosts and immediate ones and gives their length in seconds, taken from
 * the remote settings or from a default of 30 when there are none; a negative setting counts as 0.
 */
#include "game/offers/OfferEffects.h"

#include <algorithm>

#include "game/tuning/RemoteManager.h"

namespace tessel {

bool OfferEffects::IsTimed(OfferType offer) {
    return offer == OfferType::IncrementSpeed || offer == OfferType::IncomeBoost;
}

int OfferEffects::Duration(OfferType offer, const RemoteManager* remote) {
    constexpr int kDefaultSeconds = 30;
    int seconds = 0;
    if (offer == OfferType::IncrementSpeed)
        seconds = remote != nullptr ? remote->SpeedOfferCoolDown() : kDefaultSeconds;
    else if (offer == OfferType::IncomeBoost)
        seconds = remote != nullptr ? remote->IncomeOfferCoolDown() : kDefaultSeconds;
    return std::max(seconds, 0);
}

}  // namespace tessel
