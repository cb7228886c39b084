/*
 * Holds one network configuration per world and converts fill modes to and from text. SetCurrent
 * overwrites the stored object in place, so a reference taken earlier from Current sees the new
 * values.
 */
#include "sdk/AdNetworkConfig.h"

#include "engine/core/World.h"

namespace sdk {

namespace {
struct InstalledConfig : engine::WorldSystem {
    AdNetworkConfig config;
};
AdNetworkConfig& Installed() {
    return engine::World::Current().System<InstalledConfig>().config;
}
}  // namespace

std::string_view AdFillModeName(AdFillMode mode) {
    switch (mode) {
        case AdFillMode::Fill:
            return "fill";
        case AdFillMode::NoFill:
            return "nofill";
        case AdFillMode::Flaky:
            return "flaky";
    }
    return "fill";
}

std::optional<AdFillMode> ParseAdFillMode(std::string_view name) {
    for (AdFillMode mode : {AdFillMode::Fill, AdFillMode::NoFill, AdFillMode::Flaky}) {
        // Compares with the names AdFillModeName gives, so the two directions agree. The match is
        // exact: "flaky" parses, "Flaky" does not.
        if (AdFillModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

const AdNetworkConfig& AdNetworkConfig::Current() {
    return Installed();
}

void AdNetworkConfig::SetCurrent(const AdNetworkConfig& config) {
    Installed() = config;
}

}  // namespace sdk
