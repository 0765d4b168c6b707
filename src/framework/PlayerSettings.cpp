/*
 * Reads and writes two player settings directly in the current store, with no cached copy.
 * Sensitivity passes through the same clamp on reading and on writing, while a motion change is
 * stored first and then pushed to the tween library's global shake scale.
 */
#include "framework/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "framework/Keys.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"

namespace {

float Clamped(float value) {
    // NaN compares false with both bounds, so std::clamp would let it through; infinities take the
    // default here too.
    if (!std::isfinite(value))
        return Keys::SteerSensitivityDefault;
    return std::clamp(value, Keys::SteerSensitivityMin, Keys::SteerSensitivityMax);
}

}  // namespace

float PlayerSettings::SteerSensitivity() {
    return Clamped(
        orbit::Store::Current().GetFloat(Keys::SteerSensitivity, Keys::SteerSensitivityDefault));
}

void PlayerSettings::SetSteerSensitivity(float value) {
    orbit::Store::Current().SetFloat(Keys::SteerSensitivity, Clamped(value));
}

bool PlayerSettings::ReduceMotion() {
    return orbit::Store::Current().GetInt(Keys::ReduceMotion, Keys::ReduceMotionDefault) == 1;
}

void PlayerSettings::SetReduceMotion(bool on) {
    orbit::Store::Current().SetInt(Keys::ReduceMotion, on ? 1 : 0);
    ApplyMotion();
}

void PlayerSettings::ApplyMotion() {
    // The scale is assigned, not multiplied, so repeated calls do not compound.
    orbit::Tweens::shakeStrengthScale = ReduceMotion() ? kReducedShake : 1.0f;
}
