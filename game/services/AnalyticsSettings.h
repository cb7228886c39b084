#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace tessel {

// Settings asset of the analytics components: the attribution service's event tokens of the five
// level milestones and the name reported as the advertising mediation platform. Register one
// under "Settings"/"AnalyticsSettings" to replace the defaults.
class AnalyticsSettings : public engine::Object {
public:
    static constexpr const char* kFolder = "Settings";
    static constexpr const char* kName = "AnalyticsSettings";
    // The levels whose start is reported to the attribution service.
    static constexpr std::array<int, 5> kMilestoneLevels = {10, 20, 30, 40, 50};

    // Six-character event tokens, one per milestone level, in the order of kMilestoneLevels.
    std::array<std::string, 5> attributionTokens = {"lvl010", "lvl020", "lvl030", "lvl040",
                                                    "lvl050"};
    std::string mediationPlatform = "LocalMediation";

    // The token of a milestone level; empty for every other level.
    std::string_view AttributionToken(int level) const;

    // The registered settings asset, or built-in defaults when there is none.
    static const AnalyticsSettings& Current();
};

}  // namespace tessel
