/*
 * Plays trap phases as a chain of tween callbacks, with no per-frame update. Start waits, then
 * calls PhaseController, which takes the next phase and gives it to RunPhase; when that phase's
 * tween and pause end, the callback calls PhaseController again. PhaseController is also exposed
 * by name, and a call from outside while a phase is under way would start a second chain. The
 * FieldTraits functions convert single phases to and from JSON.
 */
#include "track/Traps.h"

#include "framework/ParticleManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

using orbit::Json;

Json orbit::FieldTraits<Phase>::ToJson(const Phase& p) {
    return {{"mode", FieldTraits<Phase::Mode>::ToJson(p.mode)},
            {"vector", FieldTraits<Vector3>::ToJson(p.vector)},
            {"time", p.time},
            {"easeType", FieldTraits<Ease>::ToJson(p.easeType)},
            {"delay", p.delay}};
}

bool orbit::FieldTraits<Phase>::FromJson(Phase& p, const Json& j, std::string& e) {
    if (!j.is_object()) {
        e = "expected { \"mode\", \"vector\", \"time\", \"easeType\", \"delay\" }";
        return false;
    }
    // Absent keys keep the defaults of a new Phase, and p is written only when every key has been
    // read.
    Phase out;
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "mode")
            ok = FieldTraits<Phase::Mode>::FromJson(out.mode, value, e);
        else if (key == "vector")
            ok = FieldTraits<Vector3>::FromJson(out.vector, value, e);
        else if (key == "time")
            ok = FieldTraits<float>::FromJson(out.time, value, e);
        else if (key == "easeType")
            ok = FieldTraits<Ease>::FromJson(out.easeType, value, e);
        else if (key == "delay")
            ok = FieldTraits<float>::FromJson(out.delay, value, e);
        else {
            e = "unknown field '" + key + "' of a phase";
            return false;
        }
        if (!ok) {
            e = key + ": " + e;
            return false;
        }
    }
    p = out;
    return true;
}

bool orbit::FieldTraits<Phase>::FromText(Phase& p, std::string_view t, std::string& e) {
    try {
        return FromJson(p, ParseJson(t), e);
    } catch (const std::exception& ex) {
        e = ex.what();
        return false;
    }
}

void Traps::Start() {
    orbit::Ref<Traps> self(this);
    // Scaling to the present scale changes nothing visible; the tween serves as a timer for
    // startDelay.
    orbit::Tweens::Scale(transform(), transform()->localScale(), startDelay).OnComplete([self] {
        if (!self)
            return;
        if (self->Phases.empty()) {
            orbit::Log::Warning("[Traps] '" + self->gameObject()->path() +
                                "' has no phases; it stays still");
            return;
        }
        self->PhaseController();
    });
}

void Traps::PhaseController() {
    if (Phases.empty())
        return;
    // Wraps after the last phase: with three phases the count reaches 3 and goes back to 0. This
    // also covers a list that has become shorter.
    if (phaseCount >= int(Phases.size()))
        phaseCount = 0;
    const Phase phase = Phases[phaseCount];
    phaseCount += 1;
    RunPhase(phase);
}

void Traps::RunPhase(const Phase& phase) {
    orbit::Transform* t = transform();
    orbit::Tween tween;
    switch (phase.mode) {
        case Phase::Mode::rotate:
            tween =
                orbit::Tweens::Rotate(t, phase.vector, phase.time, orbit::RotateMode::WorldAxisAdd);
            break;
        case Phase::Mode::move:
            // The target is taken from where the trap is now: at x 2, a vector with x 3 leads to
            // 5.
            tween = orbit::Tweens::Move(t, t->position() + phase.vector, phase.time);
            break;
        case Phase::Mode::explode:
            // No callback is attached, so the chain ends here until PhaseController is called
            // again; phaseCount already points past this phase.
            Explode();
            return;
    }
    orbit::Ref<Traps> self(this);
    // Copied out because phase refers to a local of PhaseController, which can be gone by the time
    // the callback runs.
    const float delay = phase.delay;
    tween.SetEase(phase.easeType).OnComplete([self, delay] {
        if (!self)
            return;
        orbit::Transform* tr = self->transform();
        // A move to the x it already has acts as the pause.
        orbit::Tweens::MoveX(tr, tr->position().x, delay).OnComplete([self] {
            if (self)
                self->PhaseController();
        });
    });
}

void Traps::Explode() {
    ParticleManager* particles = ParticleManager::Instance();
    if (particles->ObstacleHitParticle)
        particles->InsParticle(particles->ObstacleHitParticle.get(), transform()->position(), 2.0f);
}

void Traps::fields(orbit::FieldVisitor& v) {
    v("Phases", Phases);
    v("startDelay", startDelay);
    v("phaseCount", phaseCount);
}

void Traps::methods(orbit::MethodVisitor& m) {
    m("PhaseController", this, &Traps::PhaseController);
}
