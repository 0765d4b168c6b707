#pragma once
// One analytics event as it is stored and sent: which service, the event name, the parameters,
// a sequence number (counting up for the life of the outbox) and a UTC timestamp.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/analytics/AnalyticsParams.h"

namespace orbit {

struct AnalyticsEvent {
    // The largest whole number every JSON reader keeps exactly; sequence numbers stay below it.
    static constexpr int64_t kMaxSequence = (int64_t(1) << 53) - 1;

    std::string service;  // "publisher" or "app-events"
    std::string name;
    AnalyticsParams params;
    int64_t sequence = 0;
    std::string timestamp;  // ISO 8601, UTC, milliseconds: 2024-05-01T12:00:00.250Z

    // One JSON object on one line, parameters in their order.
    std::string ToJsonLine() const;
    // Nothing, with the reason in `error`, for a line that is not such an object.
    static std::optional<AnalyticsEvent> FromJsonLine(const std::string& line, std::string& error);
    // "publisher level_started level=1" for the console.
    std::string Describe() const;

    static std::string Now();
};

}  // namespace orbit
