#include "game/offers/OfflineEarnings.h"

#include <algorithm>
#include <cstdint>

namespace tessel {

OfflineEarnings OfflineEarnings::Compute(int balance, int percent, int multiplier) {
    float share = (static_cast<float>(percent) / 100.0f) * static_cast<float>(balance);
    // Held within the limits before the cut to a whole number, so that no float is out of the
    // int range when it is converted.
    share = std::clamp(share, static_cast<float>(kMinimum), static_cast<float>(kMaximum));
    OfflineEarnings result;
    result.earned = static_cast<int>(share);
    std::int64_t rewarded = static_cast<std::int64_t>(multiplier) * result.earned;
    result.rewarded = static_cast<int>(std::clamp<std::int64_t>(
        rewarded, result.earned, static_cast<std::int64_t>(kRewardedMaximum)));
    return result;
}

}  // namespace tessel
