/*
 * Sends log lines to the installed sink or, when there is none, to standard error, where the
 * verbose flag decides about info lines; a sink gets them even while verbose is off.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {

namespace {
// A function-local static is built on first use, so logging from another file's static initialiser
// still finds a constructed sink.
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
bool& Verbose() {
    static bool verbose = false;
    return verbose;
}
}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, std::string_view message) {
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    if (level == LogLevel::Info && !Verbose())
        return;
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    // A string_view need not end in a zero byte, so its length is passed as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Debug::Sink Debug::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Debug::SetVerbose(bool verbose) {
    Verbose() = verbose;
}

bool Debug::InfoLinesShown() {
    return Verbose() || static_cast<bool>(CurrentSink());
}

}  // namespace engine
