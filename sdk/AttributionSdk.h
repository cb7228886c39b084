#pragma once

#include <memory>
#include <string_view>

#include "sdk/AnalyticsLog.h"

namespace sdk {

// The attribution SDK: events identified by the service's event tokens.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    virtual void TrackEvent(std::string_view eventToken) = 0;

    // The SDK the game talks to; a local one until another is installed.
    static AttributionSdk& Current();
    static void SetCurrent(std::shared_ptr<AttributionSdk> sdk);
};

// Works offline: every event goes to the analytics log as service "attribution", with the token
// as the event.
class LocalAttributionSdk : public AttributionSdk {
public:
    explicit LocalAttributionSdk(AnalyticsLog& log = AnalyticsLog::Shared()) : log_(log) {}

    void TrackEvent(std::string_view eventToken) override;

private:
    AnalyticsLog& log_;
};

}  // namespace sdk
