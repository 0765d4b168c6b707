// Console commands of the run:
//   steer X SECONDS   a scripted finger (touch 0) that steers the ship toward lane position X
//                     for SECONDS, the way a player would: small sideways drags, lifting and
//                     putting the finger down again when it reaches the screen's edge
//   ship              one line with the ship's position, speed and stats

#include <algorithm>
#include <cmath>

#include "app/Console.h"
#include "director/EX_GameManager.h"
#include "framework/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"

namespace orbit {
namespace {

constexpr int kFinger = 0;
// How fast the scripted player closes the distance to the wanted lane position (1/s), and the
// fastest it swipes (share of the screen's width per second).
constexpr float kSteerGain = 6.0f;
constexpr float kMaxSwipe = 1.5f;

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

Vector2 ScreenCentre() {
    return {Screen::width() * 0.5f, Screen::height() * 0.4f};
}

bool Steer(Console& c, const ConsoleArgs& a, std::string& e) {
    float target = 0;
    int frames = 0;
    if (a.size() != 3 || !ParseFloatText(a[1], target) || !c.SecondsToFrames(a[2], frames) ||
        !std::isfinite(target))
        return Fail(e, "usage: steer X SECONDS");
    PlayerController* ship = FindObjectOfType<PlayerController>();
    if (!ship)
        return Fail(e, "steer: there is no ship (PlayerController) in the scene");
    if (Input::IsContactDown(kFinger))
        return Fail(e, "steer: touch 0 is already down");
    frames = std::max(1, frames);
    const float width = float(Screen::width());
    Vector2 finger = ScreenCentre();
    Input::QueueContactDown(kFinger, finger);
    bool down = true;
    for (int i = 0; i < frames; ++i) {
        if (!down) {
            finger = ScreenCentre();
            Input::QueueContactDown(kFinger, finger);
            down = true;
        } else {
            // The sideways target is finger pixels a frame times the ship's sensitivity squared
            // and the player's own; the scripted player allows for both, so a script steers
            // the same whatever the player chose.
            const float s = std::max(ship->currentSpeedSideways, 1e-4f);
            const float wanted = (target - ship->transform()->position().x) * kSteerGain;
            float dx = wanted / (s * s * PlayerSettings::SteerSensitivity());
            const float limit = kMaxSwipe * width * c.frameDt();
            dx = std::clamp(dx, -limit, limit);
            if (finger.x + dx < 0 || finger.x + dx > width) {
                Input::QueueContactUp(kFinger);
                down = false;
            } else {
                finger.x += dx;
                Input::QueueContactMove(kFinger, finger);
            }
        }
        c.StepFrames(1);
    }
    if (down) {
        Input::QueueContactUp(kFinger);
        c.StepFrames(1);
    }
    return true;
}

bool Ship(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() != 1)
        return Fail(e, "usage: ship");
    PlayerController* ship = FindObjectOfType<PlayerController>();
    PlayerStatManager* stats = FindObjectOfType<PlayerStatManager>();
    if (!ship || !stats)
        return Fail(e, "ship: there is no ship (PlayerController, PlayerStatManager) in the scene");
    const Vector3 p = ship->transform()->position();
    c.out() << "ship = position " << FormatVector(&p.x, 3) << " speed "
            << FormatFloat(ship->currentSpeed) << " rate " << FormatFloat(stats->BulletRate())
            << " range " << FormatFloat(stats->BulletRange()) << " fireRateTotal "
            << FormatFloat(stats->GateFireRateValue) << " rangeTotal "
            << FormatFloat(stats->GateRangeValue) << " fuel " << FormatFloat(stats->CurrentShipFuel)
            << " cargo " << FormatFloat(stats->CurrentShipCapacity) << "\n";
    return true;
}

const ConsoleCommandRegistrar kCommands[] = {
    ConsoleCommandRegistrar({"steer", "steer X SECONDS",
                             "steer the ship toward lane position X with a scripted finger for "
                             "SECONDS (a frame each), then lift it",
                             Steer}),
    ConsoleCommandRegistrar({"ship", "ship",
                             "print the ship's position, speed, fire rate, range and gate totals",
                             Ship}),
};

}  // namespace
}  // namespace orbit
