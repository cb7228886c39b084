#pragma once

namespace tessel {

// What the farm made while the player was away: a share of the balance, at least 5 and at most
// 1000000, paid as it is on a decline and multiplied for a watched advertisement.
struct OfflineEarnings {
    static constexpr int kMinimum = 5;
    static constexpr int kMaximum = 1000000;
    // The most a watched advertisement pays, whatever the remote multiplier says.
    static constexpr int kRewardedMaximum = 1000000000;

    int earned = kMinimum;
    int rewarded = kMinimum;

    // `percent` of `balance` in single precision, cut to a whole number and held within the
    // limits; the rewarded amount is `multiplier` times that, never less than the plain one.
    static OfflineEarnings Compute(int balance, int percent, int multiplier);
};

}  // namespace tessel
