#pragma once
// The durable outbox: every event is appended as one JSON line to a file (next to the settings
// store by default) and flushed to the disk before Write returns, so that a transport can send
// it later even if the game is killed right after. A new process appends after the old lines
// and numbers on from the last sequence number; a torn last line (a crash mid-write) is
// skipped when read and does not spoil the lines after it.
//
// Bounded: past `maxEvents` waiting events the oldest quarter is dropped and an
// "outbox events_dropped" event with their count takes the news to the receiver. The file is
// read at start one bounded line at a time, never whole. A transport takes the oldest events
// through Peek (or Pump) and acknowledges what the receiver accepted; acknowledged events leave
// the file; a rewritten file opens with a {"last_seq":N} line, so numbering goes on even when
// every event was acknowledged. Every rewrite goes through a temporary file renamed over the
// outbox, so a kill at any moment leaves either the old or the new file, never a mix.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/analytics/AnalyticsSink.h"

namespace orbit {

// What sends the outbox's events on (a network client in a shipped game).
class OutboxTransport {
public:
    virtual ~OutboxTransport() = default;
    // Sends `events` (oldest first); returns the sequence number of the last one the receiver
    // acknowledged, or 0 when it took none.
    virtual int64_t Send(const std::vector<AnalyticsEvent>& events) = 0;
};

class OutboxSink : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics-outbox.jsonl";
    static constexpr size_t kDefaultMaxEvents = 10000;
    static constexpr int64_t kMaxSequence = AnalyticsEvent::kMaxSequence;
    // Longer lines cannot be events this game wrote; they are skipped without being held whole.
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    // The folder of the settings store ($XDG_DATA_HOME/orbitrun, else ~/.local/share/orbitrun,
    // unless the store is placed elsewhere).
    static std::filesystem::path DefaultDirectory();

    // Opens (creating the folder and the file if needed) in `directory`, the current directory
    // when empty; see ok().
    explicit OutboxSink(std::filesystem::path directory, size_t maxEvents = kDefaultMaxEvents);
    ~OutboxSink() override;
    OutboxSink(const OutboxSink&) = delete;
    OutboxSink& operator=(const OutboxSink&) = delete;

    bool ok() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }
    int64_t lastSequence() const { return last_; }
    // Lines in the file waiting to be sent.
    size_t pending() const { return pending_; }
    // Events this process dropped to keep the bound.
    int64_t dropped() const { return dropped_; }
    bool Write(AnalyticsEvent& event) override;

    // The oldest `max` readable events waiting to be sent.
    std::vector<AnalyticsEvent> Peek(size_t max) const;
    // Removes every event up to and including `sequence`; false (logged) when the file could not
    // be rewritten, in which case the events stay and are sent again.
    bool Acknowledge(int64_t sequence);
    // Hands up to `batch` of the oldest events to `transport` and removes the ones it
    // acknowledged; returns how many were removed.
    size_t Pump(OutboxTransport& transport, size_t batch);

    // Every readable event of an outbox file in order; unreadable lines are counted in
    // `skipped`. A missing file reads as empty.
    static std::vector<AnalyticsEvent> ReadAll(const std::filesystem::path& file,
                                               int* skipped = nullptr);

private:
    void Scan();
    void OpenForAppend();
    bool AppendLine(const std::string& json);
    // Rewrites the file without the events up to `throughSequence` and without the `oldest`
    // first ones; unreadable lines go too. Returns the number of events removed, or -1.
    int64_t Rewrite(int64_t throughSequence, size_t oldest);
    void KeepBound();

    std::filesystem::path path_;
    size_t maxEvents_;
    int fd_ = -1;
    int64_t last_ = 0;
    size_t pending_ = 0;
    int64_t dropped_ = 0;
    bool needsNewline_ = false;  // the file ends in a torn line
    bool exhausted_ = false;     // the sequence numbers ran out (a hand-edited file)
};

}  // namespace orbit
