/*
 * Serves the current world's social SDK and records the local one's start and app events in the
 * analytics log.
 */
#include "sdk/SocialSdk.h"

#include "sdk/InstalledSdk.h"

namespace sdk {

namespace {
std::shared_ptr<SocialSdk>& CurrentSdk() {
    return InstalledSdk<SocialSdk, LocalSocialSdk>::InCurrentWorld();
}
}  // namespace

SocialSdk& SocialSdk::Current() {
    return *CurrentSdk();
}

void SocialSdk::SetCurrent(std::shared_ptr<SocialSdk> sdk) {
    // Null keeps the installed SDK.
    if (sdk)
        CurrentSdk() = std::move(sdk);
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete,
                          std::function<void(bool)> /*onVisibilityChanged*/) {
    // Set before the callback, which runs inside this call and may already ask IsInitialized.
    initialized_ = true;
    log_.Record("social", "init", "", std::nullopt, {});
    if (onInitComplete)
        onInitComplete();
}

void LocalSocialSdk::LogAppEvent(std::string_view eventName, const SocialParameters& parameters,
                                 std::optional<double> valueToSum) {
    if (!valueToSum) {
        log_.Record("social", "log_app_event", eventName, std::nullopt, parameters);
        return;
    }
    // The caller's set is const, so the sum is appended to a copy; it needs a free place among the
    // eight.
    EventParameters withSum = parameters;
    withSum.Add({"value_to_sum", *valueToSum});
    log_.Record("social", "log_app_event", eventName, std::nullopt, withSum);
}

}  // namespace sdk
