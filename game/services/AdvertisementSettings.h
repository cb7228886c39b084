#pragma once

#include <string>

#include "engine/core/Object.h"

namespace tessel {

// Settings asset of the ad gateway: the ad network's application key of each platform (nine
// characters each). Register one under "Settings"/"AdvertisementSettings" to replace the
// defaults.
class AdvertisementSettings : public engine::Object {
public:
    static constexpr const char* kFolder = "Settings";
    static constexpr const char* kName = "AdvertisementSettings";

    std::string androidAppKey = "a7c2e91f4";
    std::string iosAppKey = "d3b86f05e";

    // The key of the platform the game is built for (iOS on Apple systems, Android elsewhere).
    const std::string& AppKey() const;

    // The registered settings asset, or built-in defaults when there is none.
    static const AdvertisementSettings& Current();
};

}  // namespace tessel
