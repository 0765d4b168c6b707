#include "director/ConfettiFall.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace {

// A fixed scatter in [0, 1) for piece `i`: an integer hash, so neighbouring pieces (and the
// several values of one piece) are unrelated and the rain never falls in bands.
float Spread(int i, unsigned salt) {
    unsigned x = unsigned(i) * 0x9E3779B9u + salt * 0x85EBCA6Bu;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return float(x >> 8) / float(1u << 24);
}

}  // namespace

void ConfettiFall::OnEnable() {
    elapsed_ = 0;
    pieces_.clear();
    orbit::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        orbit::RectTransform* rt = t->GetChild(i)->gameObject()->rectTransform();
        Piece p;
        p.baseX = rt ? rt->anchoredPosition().x : 0;
        p.speed = 0.65f + 0.7f * Spread(i, 1);
        p.phase = 6.2831853f * Spread(i, 2);
        p.turn = (i % 2 ? -1.0f : 1.0f) * (0.5f + Spread(i, 3));
        pieces_.push_back(p);
    }
}

void ConfettiFall::Update() {
    const float dt = orbit::Time::unscaledDeltaTime;
    elapsed_ += dt;
    orbit::RectTransform* own = gameObject()->rectTransform();
    if (!own)
        return;
    const orbit::Rect area = own->rect();
    const float margin = 60;
    orbit::Transform* t = transform();
    for (int i = 0; i < t->childCount() && i < int(pieces_.size()); ++i) {
        orbit::RectTransform* rt = t->GetChild(i)->gameObject()->rectTransform();
        if (!rt)
            continue;
        const Piece& p = pieces_[size_t(i)];
        orbit::Vector2 pos = rt->anchoredPosition();
        pos.y -= fallSpeed * p.speed * dt;
        // The piece's height over the bottom edge: its anchor's share of the area plus its offset.
        const float anchorY = rt->anchorMin().y * area.height;
        if (anchorY + pos.y < -margin)
            pos.y += area.height + 2 * margin;
        pos.x = p.baseX + sway * std::sin(elapsed_ * 2.2f * p.speed + p.phase);
        rt->SetAnchoredPosition(pos);
        orbit::Vector3 euler = rt->localEulerAngles();
        euler.z += spin * p.turn * dt;
        rt->SetLocalEulerAngles(euler);
    }
}

void ConfettiFall::fields(orbit::FieldVisitor& v) {
    v("fallSpeed", fallSpeed);
    v("sway", sway);
    v("spin", spin);
}
