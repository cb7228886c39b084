// The current world's remote configuration, apart from the parsing so that the parsing builds on
// its own (the fuzz target takes only it).
#include "sdk/InstalledSdk.h"
#include "sdk/RemoteConfig.h"

namespace sdk {

RemoteConfig& RemoteConfig::Current() {
    return *InstalledSdk<RemoteConfig, LocalRemoteConfig>::InCurrentWorld();
}

void RemoteConfig::SetCurrent(std::shared_ptr<RemoteConfig> config) {
    if (config)
        InstalledSdk<RemoteConfig, LocalRemoteConfig>::InCurrentWorld() = std::move(config);
}

}  // namespace sdk
