#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sdk {

// How the simulated ad network answers ad requests.
enum class AdFillMode {
    Fill,    // every request is filled
    NoFill,  // nothing is ever available
    Flaky,   // about half the requests are filled, by a coin toss from the run's seed
};

// "fill", "nofill", "flaky".
std::string_view AdFillModeName(AdFillMode mode);
// The mode of a name as above; nothing for any other text.
[[nodiscard]] std::optional<AdFillMode> ParseAdFillMode(std::string_view name);

// The simulated network's behaviour for a run, set once before the game starts.
struct AdNetworkConfig {
    AdFillMode mode = AdFillMode::Fill;
    // Seeds the network's own coin tosses, so a run with a fixed seed is repeatable and the
    // game's random choices are not disturbed by the network's.
    std::uint32_t seed = 0;

    // The configuration in use; fill with seed 0 until another is installed.
    static const AdNetworkConfig& Current();
    static void SetCurrent(const AdNetworkConfig& config);
};

}  // namespace sdk
