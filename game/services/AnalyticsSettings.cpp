/*
 * Finds the analytics settings registered in the current world, or built-in values, and maps a
 * milestone level to its event token.
 */
#include "game/services/AnalyticsSettings.h"

#include "engine/core/World.h"

namespace tessel {

std::string_view AnalyticsSettings::AttributionToken(int level) const {
    for (std::size_t i = 0; i < kMilestoneLevels.size(); ++i) {
        if (kMilestoneLevels[i] == level)
            return attributionTokens[i];
    }
    return {};
}

const AnalyticsSettings& AnalyticsSettings::Current() {
    static const AnalyticsSettings defaults;
    engine::World* world = engine::World::CurrentOrNull();
    // An asset of another type gives null in the cast, so the defaults are returned.
    if (world != nullptr) {
        if (auto* registered =
                dynamic_cast<const AnalyticsSettings*>(world->LoadAsset(kFolder, kName)))
            return *registered;
    }
    return defaults;
}

}  // namespace tessel
