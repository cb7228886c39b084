#pragma once

#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace testing_util {

// Collects every engine log line while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::Debug::SetSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::Debug::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    engine::Debug::Sink previous_;
};

}  // namespace testing_util
