#pragma once
// Confetti that rains down over its own rect: every child falls at its own pace, swaying and
// spinning, and starts again above the top once it has left at the bottom. The pattern comes
// from each piece's place among the children, so every win looks alike and seeded runs stay
// seeded; it runs on unscaled time, so a slowed or stopped game still celebrates.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ConfettiFall : public orbit::Component {
    ORBIT_COMPONENT(ConfettiFall)
public:
    float fallSpeed = 380;  // parent units per second, on average
    float sway = 45;        // side to side, parent units
    float spin = 220;       // degrees per second, on average

    void OnEnable() override;
    void Update() override;
    void fields(orbit::FieldVisitor& v) override;

private:
    struct Piece {
        float baseX = 0;  // the laid-out x the sway swings about
        float speed = 1;  // share of fallSpeed
        float phase = 0;  // of the sway, radians
        float turn = 1;   // share of spin, signed
    };
    std::vector<Piece> pieces_;
    float elapsed_ = 0;
};
