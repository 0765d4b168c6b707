#pragma once
// The publisher's analytics service, as the game sees it: level started, completed and failed,
// each with the level number. The installed implementation decides where the events go; the
// standard one sends them through Analytics (the outbox) as "level_started", "level_completed"
// and "level_failed" with the parameter "level".

#include <memory>

namespace orbit {

class PublisherAnalyticsService {
public:
    virtual ~PublisherAnalyticsService() = default;
    virtual void LevelStarted(int level) = 0;
    virtual void LevelCompleted(int level) = 0;
    virtual void LevelFailed(int level) = 0;

    static PublisherAnalyticsService& Get();
    // nullptr puts back the standard implementation.
    static void Install(std::unique_ptr<PublisherAnalyticsService> service);

    static constexpr const char* kServiceName = "publisher";
};

}  // namespace orbit
