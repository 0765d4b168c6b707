/*
 * Pins the object's anchors to the safe area as fractions of the screen, refitting from LateUpdate
 * only when the safe area or the screen size differs from the last fit.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace orbit {

void SafeArea::Awake() {
    Fit();
}

void SafeArea::LateUpdate() {
    Fit();
}

void SafeArea::Fit() {
    const ScreenRect safe = Screen::safeArea();
    const ScreenRect screen{0, 0, Screen::width(), Screen::height()};
    if (safe == fitted_ && screen == fittedIn_)
        return;
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect) {
        Log::Error("SafeArea on '" + gameObject()->name +
                   "' needs a RectTransform; it does nothing");
        SetEnabled(false);
        return;
    }
    fitted_ = safe;
    fittedIn_ = screen;
    const float w = float(std::max(1, screen.width)), h = float(std::max(1, screen.height));
    // On a 1000 by 2000 screen with a safe area at y 100, 1800 high, the y anchors become 0.05 and
    // 0.95.
    rect->SetAnchors({float(safe.x) / w, float(safe.y) / h},
                     {float(safe.x + safe.width) / w, float(safe.y + safe.height) / h});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace orbit
