/*
 * Info, Warning and Error all go through Write, which hands each line to stderr, the file and the
 * added sinks in that order, then stores it in the capture. One state object, built on first use,
 * holds all of these. Nothing here takes a lock, so calls must not overlap.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace orbit {
namespace {

struct LogState {
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
    std::ofstream file;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
    std::vector<LogLine> capture;
    size_t dropped = 0;
};

constexpr size_t kCaptureLimit = 100000;

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogLine line{level, std::string(text)};
    if (s.stderrEnabled && level >= s.stderrLevel) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
    }
    // Flushed line by line, so that what was logged is already handed over if the process dies.
    if (s.file.is_open()) {
        s.file << '[' << LogLevelName(level) << "] " << line.text << '\n';
        s.file.flush();
    }
    // A sink runs before the line is captured, so it does not find it there yet. It must not add
    // or remove sinks, which would invalidate this loop.
    for (auto& [id, sink] : s.sinks)
        sink(line);
    // At 100000 lines the oldest 50000 go in one erase, so the cost of shifting the rest comes
    // once per 50000 lines, not on every one.
    if (s.capture.size() >= kCaptureLimit) {
        const size_t half = kCaptureLimit / 2;
        s.capture.erase(s.capture.begin(), s.capture.begin() + half);
        s.dropped += half;
    }
    s.capture.push_back(std::move(line));
}

void Log::SetStderrLevel(LogLevel level) {
    State().stderrLevel = level;
}
void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file.is_open())
        s.file.close();
    if (path.empty())
        return true;
    s.file.open(path, std::ios::app);
    if (!s.file) {
        std::fprintf(stderr, "[error] cannot open log file %s\n", path.c_str());
        return false;
    }
    return true;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextSinkId, std::move(sink));
    // Ids are not reused, so removing an old one twice cannot take out a newer sink.
    return s.nextSinkId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

// Refers to the live list: a later write or clear can invalidate iterators and references into it.
const std::vector<LogLine>& Log::Captured() {
    return State().capture;
}
void Log::ClearCapture() {
    State().capture.clear();
    State().dropped = 0;
}

size_t Log::CaptureDropped() {
    return State().dropped;
}

bool Log::Contains(std::string_view text) {
    return Count(text) > 0;
}

// Counts lines, not occurrences; an empty text matches every captured line.
int Log::Count(std::string_view text) {
    int n = 0;
    for (const LogLine& line : State().capture) {
        if (line.text.find(text) != std::string::npos)
            ++n;
    }
    return n;
}

}  // namespace orbit
