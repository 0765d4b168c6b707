#pragma once
// Where analytics events go: the durable outbox in the game, a recorder in tests.

#include "platform/analytics/AnalyticsEvent.h"

namespace orbit {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Stores the event; sets its sequence number. False when it could not be stored (the
    // sink logs why).
    virtual bool Write(AnalyticsEvent& event) = 0;
};

}  // namespace orbit
