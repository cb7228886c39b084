/*
 * Chooses the application key at compile time by platform, and looks up the settings asset in the
 * current world.
 */
#include "game/services/AdvertisementSettings.h"

#include "engine/core/World.h"

namespace tessel {

const std::string& AdvertisementSettings::AppKey() const {
#if defined(__APPLE__)
    return iosAppKey;
#else
    return androidAppKey;
#endif
}

const AdvertisementSettings& AdvertisementSettings::Current() {
    static const AdvertisementSettings defaults;
    engine::World* world = engine::World::CurrentOrNull();
    if (world != nullptr) {
        // A missing asset or one of another type gives null here, and the static defaults are
        // returned instead.
        if (auto* registered =
                dynamic_cast<const AdvertisementSettings*>(world->LoadAsset(kFolder, kName)))
            return *registered;
    }
    return defaults;
}

}  // namespace tessel
