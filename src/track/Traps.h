#pragma once
// A trap plays a looping list of phases: each turns or moves it with a tween, then waits its own
// pause before the next. Moves and turns add up, so a list whose moves do not sum to zero drifts.
// An explode phase bursts the obstacle-hit particle at the trap and ends the loop there.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Field.h"
#include "platform/tween/Ease.h"

struct Phase {
    // The kind of phase (named Mode so the field can keep the name mode).
    enum class Mode { rotate = 0, move = 1, explode = 2 };

    Mode mode = Mode::rotate;
    orbit::Vector3 vector{0, 0, 0};  // degrees (rotate) or displacement (move)
    float time = 0;                  // seconds of the phase's tween
    orbit::Ease easeType = orbit::Ease::Linear;
    float delay = 0;  // seconds to wait after the tween

    bool operator==(const Phase&) const = default;
};

ORBIT_ENUM_NAMES(Phase::Mode, "rotate", "move", "explode");

// JSON: { "mode": "move", "vector": [x, y, z], "time": s, "easeType": "InOutQuad", "delay": s }
template <>
struct orbit::FieldTraits<Phase> {
    static constexpr const char* name = "Phase";
    static Json ToJson(const Phase& p);
    static bool FromJson(Phase& p, const Json& j, std::string& e);
    static std::string ToText(const Phase& p) { return JsonText(ToJson(p)); }
    static bool FromText(Phase& p, std::string_view t, std::string& e);
};

class Traps : public orbit::Component {
    ORBIT_COMPONENT(Traps)
public:
    std::vector<Phase> Phases;
    float startDelay = 0;  // seconds before the first phase

    void Start() override;
    // Runs the next phase, from the first again after the last.
    void PhaseController();
    int nextPhase() const { return phaseCount; }

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    void RunPhase(const Phase& phase);
    void Explode();

    int phaseCount = 0;
};
