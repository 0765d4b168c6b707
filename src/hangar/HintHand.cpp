/*
 * Animates a looping gesture from one running clock: Play stores the path and resets the time, and
 * Update advances it and lets Place compute position and scale afresh. A fade runs on top of that
 * movement, scaling the alphas recorded when it began. Both Play and Stop restore those alphas
 * first, so an interrupted fade leaves nothing dimmed.
 */
#include "hangar/HintHand.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

void HintHand::Play(const std::vector<orbit::Vector2>& points) {
    if (points.size() < 2) {
        orbit::Log::Warning("[HintHand] a path needs two points or more; nothing to show");
        Stop();
        return;
    }
    // Ends a fade still running from the previous hint; otherwise Update would go on dimming this
    // one and then stop it.
    SetAlpha(1);
    points_ = points;
    time_ = 0;
    playing_ = true;
    gameObject()->SetActive(true);
    SetCaption(true);
    Place(0);
}

void HintHand::Stop() {
    SetAlpha(1);
    playing_ = false;
    gameObject()->SetActive(false);
    SetCaption(false);
}

void HintHand::FadeOut(float seconds) {
    // A second request during a fade is ignored, since it would record the dimmed alphas as the
    // full ones.
    if (!playing_ || fading())
        return;
    if (seconds <= 0) {
        Stop();
        return;
    }
    faded_.clear();
    auto collect = [this](orbit::GameObject* root) {
        // Inactive children are included, so a graphic switched on during the fade is dimmed too.
        for (orbit::Graphic* g : root->GetComponentsInChildren<orbit::Graphic>(true))
            faded_.push_back({orbit::Ref<orbit::Graphic>(g), g->color.a});
    };
    collect(gameObject());
    if (Caption)
        collect(Caption.get());
    fadeSeconds_ = seconds;
    fadeLeft_ = seconds;
}

void HintHand::Update() {
    if (!playing_)
        return;
    time_ += orbit::Time::deltaTime;
    Place(time_);
    if (!fading())
        return;
    fadeLeft_ -= orbit::Time::deltaTime;
    if (fadeLeft_ <= 0)
        Stop();
    else
        SetAlpha(fadeLeft_ / fadeSeconds_);
}

void HintHand::SetCaption(bool shown) {
    if (Caption)
        Caption->SetActive(shown);
}

// Works from the recorded alphas, not the current ones, so the fractions do not multiply from
// frame to frame. A fraction of 1 or more restores them and also ends the fade, because fading()
// tests fadeSeconds_.
void HintHand::SetAlpha(float fraction) {
    for (const Faded& f : faded_) {
        if (f.graphic)
            f.graphic->color.a = f.alpha * fraction;
    }
    if (fraction >= 1) {
        faded_.clear();
        fadeSeconds_ = 0;
    }
}

// One cycle: press at the first point, travel leg by leg, lift at the last point.
void HintHand::Place(float t) {
    const float travel = SecondsPerLeg * float(points_.size() - 1);
    const float cycle = 2 * PressSeconds + travel;
    // With the default times and three points, travel is 1.8 s and a cycle 2.3 s. At t = 1.6, s is
    // (1.6 - 0.25) / 0.9 = 1.5, so the hand is halfway along the second leg.
    float c = cycle > 0 ? std::fmod(t, cycle) : 0;
    float scale = PressScale;
    orbit::Vector2 at = points_.front();
    if (c < PressSeconds) {
        // The scale shrinks from 1 to PressScale: halfway through the press, with 0.8, it is 0.9.
        scale = 1 - (1 - PressScale) * (c / PressSeconds);
    } else if (c < PressSeconds + travel) {
        const float s = (c - PressSeconds) / std::max(SecondsPerLeg, 1e-4f);
        // Rounding can bring s up to the number of legs; the cap keeps leg + 1 inside the path.
        const int leg = std::min(int(s), int(points_.size()) - 2);
        const float f = s - float(leg);
        // Smoothstep: the hand starts and ends each leg at zero speed, so it rests briefly at
        // every point.
        const float eased = f * f * (3 - 2 * f);
        at = points_[leg] + (points_[leg + 1] - points_[leg]) * eased;
    } else {
        at = points_.back();
        scale = PressScale + (1 - PressScale) * ((c - PressSeconds - travel) / PressSeconds);
    }
    auto* rect = dynamic_cast<orbit::RectTransform*>(transform());
    if (!rect)
        return;
    // Equal anchors with no offset put the hand at that fraction of its parent, whatever the
    // parent's size.
    rect->SetAnchors(at, at);
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalScale(orbit::Vector3(scale, scale, 1));
}

void HintHand::fields(orbit::FieldVisitor& v) {
    v("SecondsPerLeg", SecondsPerLeg);
    v("PressSeconds", PressSeconds);
    v("PressScale", PressScale);
    v("Caption", Caption);
    // Readable from outside but not settable: the setter ignores its value.
    v.Property<bool>(
        "playing", [this] { return playing_; }, [](bool) {});
}

void HintHand::methods(orbit::MethodVisitor& m) {
    m("Stop", this, &HintHand::Stop);
}
