#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "sdk/AnalyticsLog.h"
#include "sdk/EventParameters.h"

namespace sdk {

// The parameters of an app event, in the order they were added: whole numbers and texts.
using SocialParameters = EventParameters;

// The social SDK: named app events with a dictionary of parameters.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    // Starts the SDK. Both callbacks are optional: the first runs once it is ready, the second
    // when the SDK covers or uncovers the game.
    virtual void Init(std::function<void()> onInitComplete = {},
                      std::function<void(bool)> onVisibilityChanged = {}) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LogAppEvent(std::string_view eventName, const SocialParameters& parameters,
                             std::optional<double> valueToSum = std::nullopt) = 0;

    // The SDK the game talks to; a local one until another is installed.
    static SocialSdk& Current();
    static void SetCurrent(std::shared_ptr<SocialSdk> sdk);
};

// Works offline: every call goes to the analytics log as service "social".
class LocalSocialSdk : public SocialSdk {
public:
    explicit LocalSocialSdk(AnalyticsLog& log = AnalyticsLog::Shared()) : log_(log) {}

    void Init(std::function<void()> onInitComplete = {},
              std::function<void(bool)> onVisibilityChanged = {}) override;
    bool IsInitialized() const override { return initialized_; }
    void LogAppEvent(std::string_view eventName, const SocialParameters& parameters,
                     std::optional<double> valueToSum = std::nullopt) override;

private:
    AnalyticsLog& log_;
    bool initialized_ = false;
};

}  // namespace sdk
