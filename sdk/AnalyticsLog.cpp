/*
 * Serialises each recorded call to one line of JSON, appends it to a file, then keeps the call in
 * a bounded queue. Record drives both steps, and Append makes room before writing, so a line is
 * not split between two files.
 */
#include "sdk/AnalyticsLog.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"

namespace sdk {

std::string AnalyticsCall::ToJsonLine() const {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["sdk"] = sdk;
    line["call"] = call;
    line["event"] = event;
    if (level)
        line["level"] = *level;
    // Anything but an object, such as null, is written as {}, so readers can rely on the type of
    // "params".
    line["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
    // Texts that are not valid UTF-8 are written with replacement characters, never refused.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

AnalyticsLog& AnalyticsLog::Shared() {
    return engine::World::Current().System<AnalyticsLog>();
}

void AnalyticsLog::Append(const std::string& line) {
    const long long size = engine::Storage::SizeOf(kFileName);
    // With a limit of 100 and 90 bytes stored, a 10-byte line still fits, while an 11-byte line
    // moves the file first. An empty file is not moved, so a line longer than the limit is still
    // written.
    if (size > 0 && static_cast<std::size_t>(size) + line.size() > maxFileBytes_) {
        engine::Storage::Delete(kOlderFileName);
        engine::Storage::Move(kFileName, kOlderFileName);
    }
    engine::StorageResult written = engine::Storage::Append(kFileName, line);
    // A failing file is reported once until it works again; the calls are still kept.
    if (!written && !reportedFailure_)
        engine::Debug::LogWarning("analytics: " + written.message);
    reportedFailure_ = !written;
}

void AnalyticsLog::Record(AnalyticsCall call) {
    // Must come before the push below, which moves the call's contents away.
    if (writesFile_)
        Append(call.ToJsonLine() + "\n");
    calls_.push_back(std::move(call));
    while (calls_.size() > kKeptCalls)
        calls_.pop_front();
}

std::vector<AnalyticsCall> AnalyticsLog::CallsOf(std::string_view sdk) const {
    std::vector<AnalyticsCall> out;
    for (const AnalyticsCall& call : calls_) {
        if (call.sdk == sdk)
            out.push_back(call);
    }
    return out;
}

}  // namespace sdk
