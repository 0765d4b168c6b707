/*
 * Supplies the app-events service that passes everything on to Analytics under one service name,
 * and holds the installed instance. The slot starts with this implementation and gets a fresh one
 * when null is installed, so Get has an object to return. Install destroys the previous service,
 * so a reference from an earlier Get must not be used after it.
 */
#include "platform/analytics/AppEventsService.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"

namespace orbit {
namespace {

class OutboxAppEvents : public AppEventsService {
public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onInitialized) override {
        // The initialize event goes out once per instance, while the callback runs on every call
        // that passes one.
        if (!initialized_) {
            initialized_ = true;
            Analytics::Send(kServiceName, "initialize");
        }
        if (onInitialized)
            onInitialized();
    }
    void ActivateApp() override {
        // Being uninitialised only earns a warning; the event is sent either way.
        if (!initialized_) {
            Log::Warning("app events: the app was activated before the service was initialised");
        }
        Analytics::Send(kServiceName, "activate_app");
    }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override {
        if (name.empty()) {
            Log::Error("app events: an event without a name was not sent");
            return;
        }
        Analytics::Send(kServiceName, name, params);
    }

private:
    bool initialized_ = false;
};

std::unique_ptr<AppEventsService>& Slot() {
    static std::unique_ptr<AppEventsService> service = std::make_unique<OutboxAppEvents>();
    return service;
}

}  // namespace

AppEventsService& AppEventsService::Get() {
    return *Slot();
}

void AppEventsService::Install(std::unique_ptr<AppEventsService> service) {
    Slot() = service ? std::move(service) : std::make_unique<OutboxAppEvents>();
}

}  // namespace orbit
