#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/AnalyticsLog.h"

namespace sdk {

// A parameter value of an app event: a whole number or a text.
using SocialValue = std::variant<long long, std::string>;
// Parameters in the order they were added.
using SocialParameters = std::vector<std::pair<std::string, SocialValue>>;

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
