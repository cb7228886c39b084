#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "sdk/EventParameters.h"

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
    // The same line added to the end of `out` (no newline), without a copy of the call.
    void AppendJsonLine(std::string& out) const;
    bool operator==(const AnalyticsCall&) const = default;
};

// Where the analytics stand-ins put what they receive: each call is appended as one JSON line to
// the file "analytics.jsonl" in the data folder, and the latest calls are kept in memory so that
// tests can read them. A line that would take the file past its size limit first moves the file
// to "analytics.jsonl.1" (replacing the older one), so the two together never hold much more
// than twice the limit however long the game is played. A line is written whole or not at all
// (a line the disk took only part of is cut off again), made in a buffer the log keeps, through
// a file the log keeps open while it stays the one in the data folder.
//
// Recording a call allocates nothing once the log is warm: the stand-ins pass the call's parts
// (its parameters in place, see EventParameters) and the log keeps the latest lines in a block
// of its own, turned back into calls only when they are read.
class AnalyticsLog : public engine::WorldSystem {
public:
    AnalyticsLog() = default;
    ~AnalyticsLog() override;
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kOlderFileName = "analytics.jsonl.1";
    static constexpr std::size_t kDefaultMaxFileBytes = 4 * 1024 * 1024;
    // How many of the latest calls stay in memory.
    static constexpr std::size_t kKeptCalls = 4096;

    // The current world's log, which every stand-in writes to unless given another.
    static AnalyticsLog& Shared();

    void Record(const AnalyticsCall& call);
    // The same as recording the call with these parts and parameters (keys distinct, in order).
    void Record(std::string_view sdk, std::string_view call, std::string_view event,
                std::optional<long long> level, const EventParameters& parameters);
    // The kept calls, oldest first.
    const std::deque<AnalyticsCall>& calls() const;
    // The kept calls of one service, oldest first.
    std::vector<AnalyticsCall> CallsOf(std::string_view sdk) const;
    // Forgets the kept calls; the file is left as it is.
    void Clear();
    // Whether calls are also appended to the file (on by default).
    void SetWritesFile(bool writes) { writesFile_ = writes; }
    // The size past which the file moves to the older one.
    void SetMaxFileBytes(std::size_t bytes) { maxFileBytes_ = bytes; }

private:
    // Keeps line_ (one call, no newline) in memory and appends it to the file.
    void RecordLine();
    void KeepLine();
    // Writes line_; what went wrong, or "" when it was written.
    std::string WriteLine();
    std::string OpenFile();
    void CloseFile();
    bool FileStillThere() const;

    std::string line_;
    int fd_ = -1;
    std::string folder_;  // the data folder fd_ was opened in
    std::string path_;
    std::pair<unsigned long long, unsigned long long> fileId_{};  // device and inode of fd_
    long long fileSize_ = 0;

    // The kept lines: a ring of kKeptCalls entries, each line in its own slot of a block made
    // at the first call, or (longer than a slot, rare) in its entry's own text.
    static constexpr std::size_t kSlotBytes = 384;
    struct Kept {
        std::uint32_t length = 0;  // in the slot; 0 when the line is in `longer`
        std::string longer;
    };
    std::unique_ptr<char[]> slots_;
    std::unique_ptr<Kept[]> kept_;
    std::uint64_t recorded_ = 0;  // lines kept since the log was made
    std::size_t keptCount_ = 0;   // the last keptCount_ of them are still kept
    // The kept lines read back as calls, made when they are asked for: calls_ holds the calls
    // from number callsStart_ on.
    mutable std::deque<AnalyticsCall> calls_;
    mutable std::uint64_t callsStart_ = 0;

    std::size_t maxFileBytes_ = kDefaultMaxFileBytes;
    bool writesFile_ = true;
    bool reportedFailure_ = false;
};

}  // namespace sdk
