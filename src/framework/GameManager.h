#pragma once
// The game state base: the state, the base win and lose, and small input and angle helpers.
// The base Win and Lose reach the director's managers; their bodies are in
// director/GameManagerImpl.h, included once by the concrete director.

#include <string>

#include "framework/AngleMath.h"
#include "framework/Singleton.h"

enum class STATE : int32_t { Play = 0, LevelEnd = 1, Pause = 2, Lose = 3, Win = 4 };
ORBIT_ENUM_NAMES(STATE, "Play", "LevelEnd", "Pause", "Lose", "Win");

template <class T>
class GameManager : public Singleton<T> {
public:
    STATE state = STATE::Pause;

    void Start() override;
    void Update() override {}
    virtual void Perfect() {}
    virtual void Win();
    virtual void Lose();

    static orbit::Vector2 GetMousePosition() { return AngleMath::GetMousePosition(); }
    static float ConvertAngle(float angle) { return AngleMath::ConvertAngle(angle); }
    static float ClampAngle(float angle, float min, float max) {
        return AngleMath::ClampAngle(angle, min, max);
    }
    // "$" money text; `format` is "F" and a digit count, as "F1".
    static std::string ReturnMoneyText(float Money, const std::string& format = "F1");

    void fields(orbit::FieldVisitor& v) override { v("state", state); }
};

namespace GameManagerText {
std::string ReturnMoneyText(float money, const std::string& format);
}

template <class T>
std::string GameManager<T>::ReturnMoneyText(float Money, const std::string& format) {
    return GameManagerText::ReturnMoneyText(Money, format);
}
