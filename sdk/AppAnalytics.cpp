/*
 * Implements the app-analytics interface by turning each operation into an AnalyticsCall and
 * recording it in the log. The installed implementation is held per world, and Current returns a
 * reference to it without sharing ownership. Replacing it through SetCurrent can therefore end the
 * life of an object that callers still refer to.
 */
#include "sdk/AppAnalytics.h"

#include "sdk/InstalledSdk.h"

namespace sdk {

namespace {
std::shared_ptr<AppAnalytics>& CurrentSdk() {
    return InstalledSdk<AppAnalytics, LocalAppAnalytics>::InCurrentWorld();
}
}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumeration, which is reported as the general failure.
    return "UnavailableOther";
}

AppAnalytics& AppAnalytics::Current() {
    return *CurrentSdk();
}

void AppAnalytics::SetCurrent(std::shared_ptr<AppAnalytics> sdk) {
    // A null pointer leaves the installed SDK in place, so Current has an object to dereference.
    if (sdk)
        CurrentSdk() = std::move(sdk);
}

void LocalAppAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    AnalyticsCall call{"app_analytics", "check_dependencies", "", std::nullopt,
                       nlohmann::ordered_json::object()};
    call.params["status"] = std::string(DependencyStatusName(status_));
    // Recorded before the callback runs, so calls the callback makes appear after the check in the
    // log.
    log_.Record(std::move(call));
    if (done)
        done(status_);
}

void LocalAppAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    // The switch is remembered and logged, nothing more: LogEvent records events whether it is on
    // or off.
    collectionEnabled_ = enabled;
    AnalyticsCall call{"app_analytics", "set_collection_enabled", "", std::nullopt,
                       nlohmann::ordered_json::object()};
    call.params["enabled"] = enabled;
    log_.Record(std::move(call));
}

void LocalAppAnalytics::InitializeDefaultApp() {
    defaultApp_ = true;
    log_.Record({"app_analytics", "initialize_default_app", "", std::nullopt,
                 nlohmann::ordered_json::object()});
}

void LocalAppAnalytics::LogEvent(std::string_view eventName,
                                 const AppAnalyticsParameters& parameters) {
    AnalyticsCall call{"app_analytics", "log_event", std::string(eventName), std::nullopt,
                       nlohmann::ordered_json::object()};
    // Each value keeps its own JSON type: the text "3" is written with quotes, the whole number 3
    // without. A repeated key keeps its first position but takes the last value, so {a:1, b:2,
    // a:5} becomes {"a":5,"b":2}.
    for (const auto& [key, value] : parameters)
        std::visit([&, &key = key](const auto& v) { call.params[key] = v; }, value);
    log_.Record(std::move(call));
}

}  // namespace sdk
