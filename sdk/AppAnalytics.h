#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "sdk/AnalyticsLog.h"
#include "sdk/EventParameters.h"

namespace sdk {

// What the app-analytics SDK's dependency check found.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

// "Available", "UnavailableMissing", ...
std::string_view DependencyStatusName(DependencyStatus status);

// The parameters of an app-analytics event, in the order they were added: texts, whole numbers
// and real numbers.
using AppAnalyticsParameters = EventParameters;

// The app-analytics SDK: a dependency check, a collection switch, the default application and
// named events with parameters.
class AppAnalytics {
public:
    virtual ~AppAnalytics() = default;

    // Checks (and repairs where it can) what the SDK needs, then reports the status.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void InitializeDefaultApp() = 0;
    virtual void LogEvent(std::string_view eventName, const AppAnalyticsParameters& parameters) = 0;

    // The SDK the game talks to; a local one until another is installed.
    static AppAnalytics& Current();
    static void SetCurrent(std::shared_ptr<AppAnalytics> sdk);
};

// Works offline: every call goes to the analytics log as service "app_analytics". The
// dependency check answers at once, on the caller's thread, with the configured status
// (Available unless set otherwise).
class LocalAppAnalytics : public AppAnalytics {
public:
    explicit LocalAppAnalytics(AnalyticsLog& log = AnalyticsLog::Shared()) : log_(log) {}

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void InitializeDefaultApp() override;
    void LogEvent(std::string_view eventName, const AppAnalyticsParameters& parameters) override;

    void SetDependencyStatus(DependencyStatus status) { status_ = status; }
    bool collectionEnabled() const { return collectionEnabled_; }
    bool defaultAppInitialized() const { return defaultApp_; }

private:
    AnalyticsLog& log_;
    DependencyStatus status_ = DependencyStatus::Available;
    bool collectionEnabled_ = false;
    bool defaultApp_ = false;
};

}  // namespace sdk
