/*
 * Turns the three level events into Analytics::Send calls and holds the one replaceable service
 * instance that Get hands out.
 */
#include "platform/analytics/PublisherAnalyticsService.h"

#include "platform/analytics/Analytics.h"

namespace orbit {
namespace {

class OutboxPublisher : public PublisherAnalyticsService {
public:
    void LevelStarted(int level) override { Send("level_started", level); }
    void LevelCompleted(int level) override { Send("level_completed", level); }
    void LevelFailed(int level) override { Send("level_failed", level); }

private:
    static void Send(const char* name, int level) {
        Analytics::Send(kServiceName, name, AnalyticsParams{}.Add("level", level));
    }
};

std::unique_ptr<PublisherAnalyticsService>& Slot() {
    static std::unique_ptr<PublisherAnalyticsService> service = std::make_unique<OutboxPublisher>();
    return service;
}

}  // namespace

PublisherAnalyticsService& PublisherAnalyticsService::Get() {
    return *Slot();
}

void PublisherAnalyticsService::Install(std::unique_ptr<PublisherAnalyticsService> service) {
    // Assigning destroys the previous service, so a reference kept from an earlier Get must not be
    // used after Install. Null becomes a new standard service, so Get can dereference the slot
    // unchecked.
    Slot() = service ? std::move(service) : std::make_unique<OutboxPublisher>();
}

}  // namespace orbit
