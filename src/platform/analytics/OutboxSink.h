#pragma once
// The durable outbox: every event is appended as one JSON line to a file (next to the settings
// store by default) and flushed to the disk before Write returns, so that a transport can send
// it later even if the game is killed right after. A new process appends after the old lines
// and numbers on from the last sequence number; a torn last line (a crash mid-write) is
// skipped when read and does not spoil the lines after it.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/analytics/AnalyticsSink.h"

namespace orbit {

class OutboxSink : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics-outbox.jsonl";

    // The folder of the settings store ($XDG_DATA_HOME/orbitrun, else ~/.local/share/orbitrun,
    // unless the store is placed elsewhere).
    static std::filesystem::path DefaultDirectory();

    // Opens (creating the folder and the file if needed); see ok().
    explicit OutboxSink(std::filesystem::path directory);
    ~OutboxSink() override;
    OutboxSink(const OutboxSink&) = delete;
    OutboxSink& operator=(const OutboxSink&) = delete;

    bool ok() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }
    int64_t lastSequence() const { return last_; }
    bool Write(AnalyticsEvent& event) override;

    // Every readable event of an outbox file in order; unreadable lines are counted in
    // `skipped`. A missing file reads as empty.
    static std::vector<AnalyticsEvent> ReadAll(const std::filesystem::path& file,
                                               int* skipped = nullptr);

private:
    std::filesystem::path path_;
    int fd_ = -1;
    int64_t last_ = 0;
    bool needsNewline_ = false;  // the file ends in a torn line
};

}  // namespace orbit
