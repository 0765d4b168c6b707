#pragma once
// The process-wide analytics pipe: the two services hand their events here, which stamps them
// and writes them to the installed sink. The game installs the outbox at start-up; until a sink
// is installed (tests) events go to an in-memory recorder. The events sent by this process are
// also kept for the console to print.

#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/analytics/RecorderSink.h"

namespace orbit {

class Analytics {
public:
    static constexpr size_t kMaxHistory = 4096;

    static void Send(const std::string& service, const std::string& name,
                     const AnalyticsParams& params = {});

    // nullptr puts back a fresh recorder.
    static void SetSink(std::unique_ptr<AnalyticsSink> sink);
    static AnalyticsSink& sink();
    // The recorder while no other sink is installed, else nullptr.
    static RecorderSink* recorder();

    // Events sent by this process, oldest first (the oldest are dropped past kMaxHistory).
    static const std::vector<AnalyticsEvent>& history();
    static size_t totalSent();
    // Drops the history (the total stays): for long runs that no console reads.
    static void ClearHistory();
    // A fresh recorder, no history, and fresh services (tests).
    static void Reset();
};

}  // namespace orbit
