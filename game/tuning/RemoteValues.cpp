/*
 * Construction fills in the defaults first, so Read only overwrites keys the configuration has,
 * and with no problem list bad text falls back silently.
 */
#include "game/tuning/RemoteValues.h"

#include <string>

#include "game/tuning/TuningKeys.h"
#include "sdk/RemoteConfig.h"

namespace tessel {

RemoteValues::RemoteValues() {
    SetTuningDefaults(*this);
}

RemoteValues RemoteValues::Read(const sdk::RemoteConfig& config) {
    RemoteValues v;
    for (const TuningKey& key : TuningKeys()) {
        if (std::optional<std::string> text = config.Find(key.name))
            ApplyTuningText(key, *text, v, nullptr);
    }
    return v;
}

}  // namespace tessel
