#pragma once
// The engine log: info, warning and error lines sent to every sink. Sinks are stderr (on by
// default), an optional file, and an in-memory capture that tests and the console read.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orbit {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not written to stderr (captures and other sinks see all).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);
    // Appends every line to the file at `path`; an empty path closes it.
    static bool SetFile(const std::string& path);

    // Adds a sink; returns an id to remove it with.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // The in-memory capture holds the lines written since the last Clear; past a limit the
    // oldest half is dropped, so a long headless run keeps bounded memory.
    static const std::vector<LogLine>& Captured();
    // How many lines were dropped from the front of the capture since the last Clear.
    static size_t CaptureDropped();
    static void ClearCapture();
    // True when a captured line contains `text`.
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);
};

}  // namespace orbit
