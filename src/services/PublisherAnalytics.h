#pragma once
// The publisher's analytics client as the director calls it: level started, completed and
// failed, each with the 1-based level number.

#include "platform/analytics/PublisherAnalyticsService.h"

struct PublisherAnalytics {
    static void LevelStarted(int level) {
        orbit::PublisherAnalyticsService::Get().LevelStarted(level);
    }
    static void LevelCompleted(int level) {
        orbit::PublisherAnalyticsService::Get().LevelCompleted(level);
    }
    static void LevelFailed(int level) {
        orbit::PublisherAnalyticsService::Get().LevelFailed(level);
    }
};
