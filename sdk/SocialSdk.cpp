/*
 * Records social SDK calls in an analytics log and keeps the installed SDK behind a shared_ptr
 * that SetCurrent replaces and Current dereferences.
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
    if (sdk)
        CurrentSdk() = std::move(sdk);
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete,
                          std::function<void(bool)> /*onVisibilityChanged*/) {
    // The flag and the log entry come before the callback, so a handler that asks IsInitialized
    // gets true and events it logs follow "init".
    initialized_ = true;
    log_.Record({"social", "init", "", std::nullopt, nlohmann::ordered_json::object()});
    if (onInitComplete)
        onInitComplete();
}

void LocalSocialSdk::LogAppEvent(std::string_view eventName, const SocialParameters& parameters,
                                 std::optional<double> valueToSum) {
    AnalyticsCall call{"social", "log_app_event", std::string(eventName), std::nullopt,
                       nlohmann::ordered_json::object()};
    for (const auto& [key, value] : parameters) {
        // Whole numbers stay JSON numbers instead of becoming text.
        if (const long long* number = std::get_if<long long>(&value)) {
            call.params[key] = *number;
        } else {
            call.params[key] = std::get<std::string>(value);
        }
    }
    // Written after the parameters, so it replaces one that is also named "value_to_sum".
    if (valueToSum)
        call.params["value_to_sum"] = *valueToSum;
    log_.Record(std::move(call));
}

}  // namespace sdk
