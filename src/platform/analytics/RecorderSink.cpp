/*
 * Numbers each event, then stores a copy carrying that number.
 */
#include "platform/analytics/RecorderSink.h"

namespace orbit {

bool RecorderSink::Write(AnalyticsEvent& event) {
    event.sequence = next_++;
    events_.push_back(event);
    return true;
}

}  // namespace orbit
