// The analytics outbox at start when a long offline spell has left a million events in it: the
// scan that finds the last sequence number and the count, and with the default bound the rewrite
// that drops the oldest. Each start runs in a child process, so its peak resident memory is its
// own (`peak_rss_mib`) and no page the parent touched counts.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/analytics/OutboxSink.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using orbit::OutboxSink;

constexpr int kEvents = 1000000;

// A folder holding `events` level events as the game writes them, removed at the end.
class BigOutbox {
public:
    explicit BigOutbox(int events) {
        std::string pattern = (fs::temp_directory_path() / "orbit-outbox-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        dir_ = pattern;
        original_ = dir_ / "original.jsonl";
        std::ofstream out(original_, std::ios::binary);
        orbit::AnalyticsEvent e;
        e.service = "publisher";
        e.timestamp = "2026-12-23T12:00:00.250Z";
        for (int n = 1; n <= events; ++n) {
            e.name = n % 2 ? "level_started" : "level_completed";
            e.params = {};
            e.params.Add("level", n % 40 + 1);
            e.sequence = n;
            out << e.ToJsonLine() << '\n';
        }
        bytes_ = double(out.tellp());
    }
    ~BigOutbox() {
        std::error_code ec;
        if (!dir_.empty())
            fs::remove_all(dir_, ec);
    }
    bool ok() const { return !dir_.empty() && bytes_ > 0; }
    double bytes() const { return bytes_; }
    const fs::path& dir() const { return dir_; }
    // Puts the untouched file back where the outbox looks for it.
    void Restore() const {
        fs::copy_file(original_, dir_ / OutboxSink::kFileName,
                      fs::copy_options::overwrite_existing);
    }

private:
    fs::path dir_;
    fs::path original_;
    double bytes_ = 0;
};

// One start in a child: the child's exit status says whether the numbering came out right.
void BM_OutboxStart(benchmark::State& state) {
    const size_t bound = size_t(state.range(0));
    const BigOutbox outbox(kEvents);
    if (!outbox.ok()) {
        state.SkipWithError("cannot write the outbox file");
        return;
    }
    long peakKib = 0;
    size_t pendingAfter = 0;
    for (auto _ : state) {
        outbox.Restore();
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            orbit::Log::SetStderrEnabled(false);
            const OutboxSink sink(outbox.dir(), bound);
            _exit(sink.ok() && sink.lastSequence() >= kEvents ? 0 : 1);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the start did not read the outbox's numbering");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        peakKib = std::max(peakKib, usage.ru_maxrss);
    }
    {
        orbit::Log::SetStderrEnabled(false);
        const OutboxSink sink(outbox.dir(), bound);
        pendingAfter = sink.pending();
        orbit::Log::SetStderrEnabled(true);
    }
    state.counters["events"] = kEvents;
    state.counters["file_mib"] = outbox.bytes() / (1024 * 1024);
    state.counters["peak_rss_mib"] = double(peakKib) / 1024;
    state.counters["pending_after"] = double(pendingAfter);
}
// The default bound (the oldest dropped in one rewrite), and a bound above the count (the scan
// alone).
BENCHMARK(BM_OutboxStart)
    ->Arg(OutboxSink::kDefaultMaxEvents)
    ->Arg(2 * kEvents)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
