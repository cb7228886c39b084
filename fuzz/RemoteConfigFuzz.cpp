// Any text as a remote configuration file, and as a single remote value: nothing fails, a
// rejected file says why, and every real number read is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/RemoteConfig.h"

namespace {
void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto real = sdk::ParseRemoteFloat(text))
        Require(std::isfinite(*real));
    // Any text may read as a number or a switch or not: only that reading it survives counts.
    static_cast<void>(sdk::ParseRemoteInt(text));
    static_cast<void>(sdk::ParseRemoteBool(text));

    std::string reason;
    auto config = sdk::ParseRemoteConfigJson(text, &reason);
    if (!config) {
        Require(!reason.empty());
        return 0;
    }
    for (const auto& [key, value] : config->values()) {
        Require(config->GetString(key, "") == value);
        Require(std::isfinite(config->GetFloat(key, 0.0f)));
        static_cast<void>(config->GetInt(key, 0));  // any value, as long as it reads
        static_cast<void>(config->GetBool(key, false));
    }
    return 0;
}
