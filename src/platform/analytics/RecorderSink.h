#pragma once
// Keeps events in memory, numbered from 1; for tests.

#include <vector>

#include "platform/analytics/AnalyticsSink.h"

namespace orbit {

class RecorderSink : public AnalyticsSink {
public:
    bool Write(AnalyticsEvent& event) override;
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
    int64_t next_ = 1;
};

}  // namespace orbit
