#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's one logger. Lines go to standard error unless a sink is installed (tests).
struct Debug {
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // Replaces the output; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Info lines are quiet unless asked for (the game logs a lot in development builds).
    static void SetVerbose(bool verbose);
    // Whether an info line goes anywhere (verbose, or a sink installed): a caller on a hot path
    // makes its line only then.
    static bool InfoLinesShown();
};

}  // namespace engine
