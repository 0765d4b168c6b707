#include "platform/core/Interpolation.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace orbit {
namespace {

struct Pose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    bool operator==(const Pose&) const = default;
};

struct Entry {
    Ref<Transform> transform;
    Pose before, after;    // around the last fixed step
    Pose real;             // saved by Apply for Restore
    bool stepped = false;  // has a before and after
    bool wasActive = false;
};

struct State {
    std::vector<Entry> entries;
    float alpha = 0;
    bool stepThisFrame = false;
    bool applied = false;
};

State& S() {
    static State s;
    return s;
}

Pose Read(const Transform& t) {
    return {t.localPosition(), t.localRotation()};
}

void DropDead(State& s) {
    std::erase_if(s.entries, [](const Entry& e) { return !e.transform; });
}

}  // namespace

// Straight into the fields: SetLocalRotation normalises, which could change the last bits, and
// physics takes any change of a body's pose for a move made by code.
void Interpolation::Write(Transform& t, const Vector3& position, const Quaternion& rotation) {
    t.localPosition_ = position;
    t.localRotation_ = rotation;
    t.Changed();
}

void Interpolation::Track(Transform* t) {
    if (!t || tracked(t))
        return;
    S().entries.push_back({Ref<Transform>(t), {}, {}, {}, false, false});
}

void Interpolation::Untrack(Transform* t) {
    std::erase_if(S().entries, [t](const Entry& e) { return e.transform.get() == t; });
}

bool Interpolation::tracked(const Transform* t) {
    const auto& entries = S().entries;
    return std::any_of(entries.begin(), entries.end(),
                       [t](const Entry& e) { return e.transform.get() == t; });
}

void Interpolation::BeforeFixedStep() {
    State& s = S();
    DropDead(s);
    for (Entry& e : s.entries) {
        const bool active = e.transform->gameObject()->activeInHierarchy();
        e.before = Read(*e.transform);
        e.stepped = active && e.wasActive;
        e.wasActive = active;
    }
    s.stepThisFrame = true;
}

void Interpolation::AfterFixedSteps(float alpha) {
    State& s = S();
    s.alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (!s.stepThisFrame)
        return;
    s.stepThisFrame = false;
    DropDead(s);
    for (Entry& e : s.entries)
        e.after = Read(*e.transform);
}

void Interpolation::Apply() {
    State& s = S();
    if (s.applied) {
        Log::Error("Interpolation::Apply called twice without Restore; drawing the real poses");
        return;
    }
    s.applied = true;
    DropDead(s);
    const float back = 1 - s.alpha;  // how far the drawn pose lags behind the last step
    for (Entry& e : s.entries) {
        Transform& t = *e.transform;
        e.real = Read(t);
        if (!e.stepped || !e.wasActive)
            continue;
        // The step's motion, undone by the part of the step not yet reached; moves made outside
        // the step stay in the real pose.
        const Vector3 stepMove = e.after.position - e.before.position;
        const Quaternion stepTurn = e.after.rotation * glm::inverse(e.before.rotation);
        const Quaternion undo = glm::slerp(Quaternion(1, 0, 0, 0), glm::inverse(stepTurn), back);
        t.SetLocalPosition(e.real.position - stepMove * back);
        t.SetLocalRotation(undo * e.real.rotation);
    }
}

void Interpolation::Restore() {
    State& s = S();
    if (!s.applied)
        return;
    s.applied = false;
    for (Entry& e : s.entries) {
        if (e.transform)
            Write(*e.transform, e.real.position, e.real.rotation);
    }
}

void Interpolation::Clear() {
    S() = State();
}

}  // namespace orbit
