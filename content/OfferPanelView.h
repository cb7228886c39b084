#pragma once

namespace content {

// The reward offer card over a dimmed farm ("RWOfferPanel" with "OfferRWButton" and
// "NoThanksButton"), the badges that count the running boosts down under the top bar, and the
// free triangle's giver. Hidden until an offer comes.
void BuildOfferPanel();

}  // namespace content
