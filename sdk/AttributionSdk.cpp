/*
 * Keeps one attribution SDK per world and sends the local one's events to the analytics log, with
 * the token as event name and no level or parameters.
 */
#include "sdk/AttributionSdk.h"

#include <string>

#include "sdk/InstalledSdk.h"

namespace sdk {

namespace {
std::shared_ptr<AttributionSdk>& CurrentSdk() {
    return InstalledSdk<AttributionSdk, LocalAttributionSdk>::InCurrentWorld();
}
}  // namespace

AttributionSdk& AttributionSdk::Current() {
    return *CurrentSdk();
}

void AttributionSdk::SetCurrent(std::shared_ptr<AttributionSdk> sdk) {
    // Null is ignored, so Current can always dereference.
    if (sdk)
        CurrentSdk() = std::move(sdk);
}

void LocalAttributionSdk::TrackEvent(std::string_view eventToken) {
    log_.Record("attribution", "track_event", eventToken, std::nullopt, {});
}

}  // namespace sdk
