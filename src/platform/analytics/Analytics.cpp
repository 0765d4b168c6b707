/*
 * Stamps each event with the time, writes it to the current sink and then keeps it in a bounded
 * history. Sink, history and total share one static state built on first use. Its sink pointer is
 * never null, because a recorder fills it at the start and whenever null is passed in.
 */
#include "platform/analytics/Analytics.h"

#include "platform/analytics/AppEventsService.h"
#include "platform/analytics/PublisherAnalyticsService.h"

namespace orbit {
namespace {

struct AnalyticsState {
    std::unique_ptr<AnalyticsSink> sink = std::make_unique<RecorderSink>();
    std::vector<AnalyticsEvent> history;
    size_t total = 0;
};

AnalyticsState& S() {
    static AnalyticsState s;
    return s;
}

}  // namespace

void Analytics::Send(const std::string& service, const std::string& name,
                     const AnalyticsParams& params) {
    AnalyticsEvent e;
    e.service = service;
    e.name = name;
    e.params = params;
    e.timestamp = AnalyticsEvent::Now();
    // The sink sets the sequence number in e, so this comes before e is moved into the history.
    S().sink->Write(e);
    auto& h = S().history;
    // A full history of 4096 loses its oldest 1024 at once, so the remaining entries are not
    // shifted on every send.
    if (h.size() >= kMaxHistory)
        h.erase(h.begin(), h.begin() + kMaxHistory / 4);
    h.push_back(std::move(e));
    ++S().total;
}

void Analytics::SetSink(std::unique_ptr<AnalyticsSink> sink) {
    S().sink = sink ? std::move(sink) : std::make_unique<RecorderSink>();
}

AnalyticsSink& Analytics::sink() {
    return *S().sink;
}

RecorderSink* Analytics::recorder() {
    return dynamic_cast<RecorderSink*>(S().sink.get());
}

const std::vector<AnalyticsEvent>& Analytics::history() {
    return S().history;
}

size_t Analytics::totalSent() {
    return S().total;
}

void Analytics::ClearHistory() {
    S().history.clear();
}

void Analytics::Reset() {
    S().sink = std::make_unique<RecorderSink>();
    S().history.clear();
    PublisherAnalyticsService::Install(nullptr);
    AppEventsService::Install(nullptr);
}

}  // namespace orbit
