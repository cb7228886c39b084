#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "sdk/AnalyticsLog.h"
#include "sdk/EventParameters.h"

namespace sdk {

// The parameter set of a custom event, key to text, in the order the keys were added.
using PublisherParameters = EventParameters;

// The analytics side of the publisher's SDK: level progress, money transactions and custom
// events, each with the player's level number.
class PublisherAnalytics {
public:
    virtual ~PublisherAnalytics() = default;

    virtual void LevelStarted(int level) = 0;
    virtual void LevelCompleted(int level) = 0;
    virtual void LevelFailed(int level) = 0;
    virtual void Transaction(std::string_view type, int level, std::int64_t amount,
                             std::int64_t finalAmount, std::string_view source) = 0;
    virtual void CustomEvent(std::string_view eventName, int level,
                             const PublisherParameters& parameters) = 0;

    // The SDK the game talks to; a local one until another is installed.
    static PublisherAnalytics& Current();
    static void SetCurrent(std::shared_ptr<PublisherAnalytics> sdk);
};

// Works offline: every call goes to the analytics log as service "publisher". Level calls are
// recorded as "level_started", "level_completed" and "level_failed"; a transaction under its
// type with "amount", "final_amount" and "source"; a custom event under its name.
class LocalPublisherAnalytics : public PublisherAnalytics {
public:
    explicit LocalPublisherAnalytics(AnalyticsLog& log = AnalyticsLog::Shared()) : log_(log) {}

    void LevelStarted(int level) override;
    void LevelCompleted(int level) override;
    void LevelFailed(int level) override;
    void Transaction(std::string_view type, int level, std::int64_t amount,
                     std::int64_t finalAmount, std::string_view source) override;
    void CustomEvent(std::string_view eventName, int level,
                     const PublisherParameters& parameters) override;

private:
    void Level(const char* what, int level);
    AnalyticsLog& log_;
};

}  // namespace sdk
