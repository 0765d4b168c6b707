/*
 * Keeps one wrapper alive across scenes, starts the app-events service from it and sends level
 * results as named events. Awake decides which copy stays and sees to activation. The log methods
 * use no state of the wrapper: each fills a fresh parameter set and hands it straight to the
 * service.
 */
#include "services/Facebook_Manager.h"

#include "platform/analytics/AppEventsService.h"
#include "platform/core/Engine.h"

void Facebook_Manager::Awake() {
    // The return matters as much as the destroy: without it the extra copy would take over
    // `instance_` and activate the app again.
    if (instance_ && instance_.get() != this) {
        orbit::Destroy(gameObject());
        return;
    }
    instance_ = this;
    orbit::DontDestroyOnLoad(gameObject());
    orbit::AppEventsService& sdk = orbit::AppEventsService::Get();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        // Activation has to wait for initialization, so it runs in the callback, which captures
        // nothing and does not need this wrapper to be alive.
        sdk.Initialize([] { orbit::AppEventsService::Get().ActivateApp(); });
    }
}

void Facebook_Manager::LogAchievedLevelEvent(std::string Level_Name, std::string Level_Type,
                                             int Currency) {
    orbit::AnalyticsParams p;
    p.Add("fb_level", std::move(Level_Name))
        .Add("fb_content_type", std::move(Level_Type))
        .Add("virtual_currency", Currency);
    orbit::AppEventsService::Get().LogEvent("fb_mobile_level_achieved", p);
}

// Takes the same arguments as LogGameOver, but the three unnamed numbers are not sent.
void Facebook_Manager::LogRevivePanel(std::string Level_Name, std::string Level_Type, int, int, int,
                                      std::string Obstacle) {
    orbit::AnalyticsParams p;
    p.Add("fb_level", std::move(Level_Name))
        .Add("fb_content_type", std::move(Level_Type))
        .Add("obstacle", std::move(Obstacle));
    orbit::AppEventsService::Get().LogEvent("Level_End", p);
}

void Facebook_Manager::LogGameOver(std::string Level_Name, std::string Level_Type, int Currency,
                                   int Score, int Time_Spent, std::string Obstacle) {
    orbit::AnalyticsParams p;
    p.Add("fb_level", std::move(Level_Name))
        .Add("fb_content_type", std::move(Level_Type))
        .Add("virtual_currency", Currency)
        .Add("score", Score)
        .Add("time_spent", Time_Spent)
        .Add("obstacle", std::move(Obstacle));
    orbit::AppEventsService::Get().LogEvent("Game_Over", p);
}

void Facebook_Manager::methods(orbit::MethodVisitor& m) {
    m("LogAchievedLevelEvent", this, &Facebook_Manager::LogAchievedLevelEvent);
    m("LogRevivePanel", this, &Facebook_Manager::LogRevivePanel);
    m("LogGameOver", this, &Facebook_Manager::LogGameOver);
}
