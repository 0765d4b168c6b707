// Kills a process while it writes, bounds and acknowledges outbox events, again and again: the
// outbox never holds glued lines, gaps or duplicates, and no event whose write returned is lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "../store/CrashKill.h"
#include "../store/StoreTestDir.h"
#include "platform/analytics/OutboxSink.h"

namespace orbit {
namespace {
namespace fs = std::filesystem;

constexpr int kKills = 50;
// Small, so that the bound's rewrites happen under the kills too.
constexpr size_t kBound = 40;

class HalfTransport : public OutboxTransport {
public:
    int64_t Send(const std::vector<AnalyticsEvent>& events) override {
        return events[(events.size() - 1) / 2].sequence;
    }
};

// Writes events and, every seventh one, sends and acknowledges a few; reports each sequence
// number whose write returned.
void EventSession(const fs::path& dir, const test::AckPipe& acks) {
    OutboxSink sink(dir, kBound);
    HalfTransport transport;
    for (int n = 1;; ++n) {
        AnalyticsEvent e;
        e.service = "publisher";
        e.name = "level_started";
        e.params.Add("n", n).Add("pad", std::string(size_t(n % 50), 'x'));
        if (!sink.Write(e))
            _exit(2);
        acks.Report(e.sequence);
        if (n % 7 == 0)
            sink.Pump(transport, 6);
    }
}

TEST(OutboxCrashTest, KillsAtRandomMomentsLeaveNoGluedLinesGapsDuplicatesOrLostEvents) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a browser page has no second process to kill";
#endif
    test::StoreTestDir dir;
    const fs::path file = dir.Path() / OutboxSink::kFileName;
    std::mt19937 rng(4321);
    int checks = 0, losses = 0, acknowledged = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::vector<int64_t> acks = test::RunAndKill(
            [&](const test::AckPipe& pipe) { EventSession(dir.Path(), pipe); }, rng, 30);
        acknowledged += int(acks.size());
        int skipped = 0;
        const std::vector<AnalyticsEvent> events = OutboxSink::ReadAll(file, &skipped);
        // Only a line torn by a kill may be unreadable, and the next process starts a new line
        // after it, so there is at most one per kill and never a glued one (which would show as
        // a gap below).
        EXPECT_LE(skipped, kill + 1) << "kill " << kill;
        for (size_t i = 1; i < events.size(); ++i) {
            const bool next = events[i].sequence == events[i - 1].sequence + 1;
            losses += next ? 0 : 1;
            EXPECT_TRUE(next) << "kill " << kill << ": " << events[i - 1].sequence << " then "
                              << events[i].sequence;
            ++checks;
        }
        EXPECT_LE(events.size(), kBound + 1) << "kill " << kill;
        if (!acks.empty()) {
            // Removal takes only the oldest events, so the newest acknowledged one is still there.
            const bool kept = !events.empty() && events.back().sequence >= acks.back();
            losses += kept ? 0 : 1;
            EXPECT_TRUE(kept) << "kill " << kill << ": event " << acks.back() << " is lost";
            ++checks;
        }
    }
    std::cout << "outbox crash test: " << kKills << " kills, " << acknowledged
              << " acknowledged events, " << checks << " checks, " << losses << " losses\n";
    EXPECT_GT(acknowledged, 0) << "the child never got to write";
}

}  // namespace
}  // namespace orbit
