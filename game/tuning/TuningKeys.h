#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/tuning/RemoteKeys.h"
#include "game/tuning/RemoteValues.h"

namespace tessel {

// The bounds every tuning number is held to. A price or a sell value is positive and at most
// kMostPrice, a multiplier within 0 and kMostMultiplier, a time within a day.
inline constexpr double kMostPrice = 100'000'000.0;
inline constexpr double kMostMultiplier = 100.0;
inline constexpr double kSecondsInADay = 86'400.0;
inline constexpr double kMinutesInADay = 1'440.0;

// The values a number may take. A value outside them is not used: the key keeps its default,
// or, for a key that clamps, takes the nearest bound.
struct TuningRange {
    double lowest = 0.0;
    double highest = 0.0;
    bool clamps = false;
};

// One tuning key: its remote name, the member of RemoteValues it fills (which gives its type),
// its default and its range. The one list every reader, checker and printer of the tuning walks.
struct TuningKey {
    using Member = std::variant<int RemoteValues::*, float RemoteValues::*, bool RemoteValues::*,
                                std::vector<OfferType> RemoteValues::*,
                                std::vector<PlantTradeData> RemoteValues::*,
                                std::vector<IslandExpandData> RemoteValues::*>;

    std::string_view name;
    Member member;
    // A number's or a switch's default (a switch: 0 or 1), and a list's default text.
    double defaultNumber = 0.0;
    std::string_view defaultText;
    TuningRange range;

    RemoteKind kind() const;
};

// Every tuning key, in the order the tuning is read.
const std::vector<TuningKey>& TuningKeys();

// Puts every key's default into `values`.
void SetTuningDefaults(RemoteValues& values);

// Reads one key's delivered text into `values`: text that does not read as the key's kind, or
// a number outside its range, leaves the default (or, for a key that clamps, the nearest bound);
// in a price list, a price or multiplier outside its range gives way to that entry's default.
// Each such case adds one line naming the key to `problems` (when given).
void ApplyTuningText(const TuningKey& key, const std::string& text, RemoteValues& values,
                     std::vector<std::string>* problems);

}  // namespace tessel
