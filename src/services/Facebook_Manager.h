#pragma once
// The game's wrapper of the social network's app-events service: activates the app once per
// launch (the wrapper survives scene loads; later copies destroy themselves) and offers three
// named events.

#include <string>

#include "platform/core/Component.h"

class Facebook_Manager : public orbit::Component {
    ORBIT_COMPONENT(Facebook_Manager)
public:
    // The one live wrapper, or null.
    static Facebook_Manager* Instance() { return instance_.get(); }

    void Awake() override;

    void LogAchievedLevelEvent(std::string Level_Name, std::string Level_Type, int Currency);
    void LogRevivePanel(std::string Level_Name, std::string Level_Type, int Currency, int Score,
                        int Time_Spent, std::string Obstacle);
    void LogGameOver(std::string Level_Name, std::string Level_Type, int Currency, int Score,
                     int Time_Spent, std::string Obstacle);

    void methods(orbit::MethodVisitor& m) override;

private:
    static inline orbit::Ref<Facebook_Manager> instance_;
};
