#pragma once

#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace sdk {

// One call received by an analytics stand-in.
struct AnalyticsCall {
    // Which service: "social", "publisher", "attribution" or "app_analytics".
    std::string sdk;
    // The service's operation, e.g. "log_app_event", "custom_event", "transaction".
    std::string call;
    // The event's name (or, for attribution, its token).
    std::string event;
    // The level number the publisher's calls carry.
    std::optional<long long> level;
    // The event's parameters, in the order they were added (an object, possibly empty).
    nlohmann::ordered_json params = nlohmann::ordered_json::object();

    // {"sdk":…,"call":…,"event":…,["level":…,]"params":{…}} on one line.
    std::string ToJsonLine() const;
    bool operator==(const AnalyticsCall&) const = default;
};

// Where the analytics stand-ins put what they receive: each call is appended as one JSON line to
// the file "analytics.jsonl" in the data folder, and the latest calls are kept in memory so that
// tests can read them. A line that would take the file past its size limit first moves the file
// to "analytics.jsonl.1" (replacing the older one), so the two together never hold much more
// than twice the limit however long the game is played.
class AnalyticsLog : public engine::WorldSystem {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kOlderFileName = "analytics.jsonl.1";
    static constexpr std::size_t kDefaultMaxFileBytes = 4 * 1024 * 1024;
    // How many of the latest calls stay in memory.
    static constexpr std::size_t kKeptCalls = 4096;

    // The current world's log, which every stand-in writes to unless given another.
    static AnalyticsLog& Shared();

    void Record(AnalyticsCall call);
    // The kept calls, oldest first.
    const std::deque<AnalyticsCall>& calls() const { return calls_; }
    // The kept calls of one service, oldest first.
    std::vector<AnalyticsCall> CallsOf(std::string_view sdk) const;
    // Forgets the kept calls; the file is left as it is.
    void Clear() { calls_.clear(); }
    // Whether calls are also appended to the file (on by default).
    void SetWritesFile(bool writes) { writesFile_ = writes; }
    // The size past which the file moves to the older one.
    void SetMaxFileBytes(std::size_t bytes) { maxFileBytes_ = bytes; }

private:
    void Append(const std::string& line);

    std::deque<AnalyticsCall> calls_;
    std::size_t maxFileBytes_ = kDefaultMaxFileBytes;
    bool writesFile_ = true;
    bool reportedFailure_ = false;
};

}  // namespace sdk
