#pragma once
// The social network's app-events service, as the game sees it: whether it is initialised,
// initialise with a completion callback, activate the app (the launch event), and log a named
// event with parameters. The standard implementation sends through Analytics (the outbox) as
// "initialize", "activate_app" and the event's own name; it is initialised at once and calls
// the completion on the spot, on the caller's (the main) thread.

#include <functional>
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsParams.h"

namespace orbit {

class AppEventsService {
public:
    virtual ~AppEventsService() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;

    static AppEventsService& Get();
    // nullptr puts back a fresh standard implementation (not initialised).
    static void Install(std::unique_ptr<AppEventsService> service);

    static constexpr const char* kServiceName = "app-events";
};

}  // namespace orbit
