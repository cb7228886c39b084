/*
 * Routes app-analytics calls to the SDK installed for the current world and provides the local
 * one, which needs no network. The local SDK turns each operation into a record in the analytics
 * log, passing no level, and keeps the collection and default-app switches for its getters to
 * report.
 */
#include "sdk/AppAnalytics.h"

#include "sdk/InstalledSdk.h"

namespace sdk {

namespace {
// Returns a reference to the installed pointer itself, which lets SetCurrent replace it in place.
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
    // Reached only by a value outside the enumerators, which is reported as Other.
    return "UnavailableOther";
}

AppAnalytics& AppAnalytics::Current() {
    return *CurrentSdk();
}

void AppAnalytics::SetCurrent(std::shared_ptr<AppAnalytics> sdk) {
    // A null pointer is ignored and the installed SDK stays, because Current() dereferences it
    // unchecked.
    if (sdk)
        CurrentSdk() = std::move(sdk);
}

void LocalAppAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    log_.Record("app_analytics", "check_dependencies", "", std::nullopt,
                {{"status", DependencyStatusName(status_)}});
    // Calling an empty std::function would throw. The check is already logged by now, so anything
    // the callback records comes after it.
    if (done)
        done(status_);
}

void LocalAppAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    log_.Record("app_analytics", "set_collection_enabled", "", std::nullopt,
                {{"enabled", enabled}});
}

void LocalAppAnalytics::InitializeDefaultApp() {
    defaultApp_ = true;
    // Logged as {"sdk":"app_analytics","call":"initialize_default_app","event":"","params":{}}.
    log_.Record("app_analytics", "initialize_default_app", "", std::nullopt, {});
}

void LocalAppAnalytics::LogEvent(std::string_view eventName,
                                 const AppAnalyticsParameters& parameters) {
    log_.Record("app_analytics", "log_event", eventName, std::nullopt, parameters);
}

}  // namespace sdk
