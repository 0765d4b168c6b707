/*
 * Draws every sprite from point-in-shape tests into one grid of coverage bytes and records where
 * each landed. The small In... tests work in a unit square with y up, and Inside combines them
 * into one shape per enumerator. The SpriteAtlas constructor samples Inside across each cell,
 * using the enumerator's number as both grid position and index into frames_. Get builds the
 * single atlas on first use, and BuildAhead merely makes that first use happen early on another
 * thread.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <initializer_list>

namespace orbit {
namespace {

constexpr int kCell = 64;  // sprite pixels
constexpr int kPad = 2;    // empty pixels around each sprite, so filtering never bleeds
constexpr int kColumns = 8;
constexpr float kCornerRadius = 24.0f;  // of the rounded rectangle, in sprite pixels

struct P {
    float x, y;
};

float Length(P a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

bool InCircle(P p, P c, float r) {
    return Length({p.x - c.x, p.y - c.y}) <= r;
}

bool InRing(P p, P c, float r0, float r1) {
    const float d = Length({p.x - c.x, p.y - c.y});
    return d >= r0 && d <= r1;
}

bool InBox(P p, float x0, float y0, float x1, float y1) {
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

// Clamps the point into the box shrunk by r and measures the distance to the result. Along the
// straight sides this is the plain box test; only the corners are cut. With r 0.375 on the unit
// square, the corner (0, 0) clamps to (0.375, 0.375), about 0.53 away, so it is outside. Keep r at
// most half of the shorter side, or std::clamp gets its bounds in the wrong order.
bool InRoundedBox(P p, float x0, float y0, float x1, float y1, float r) {
    if (!InBox(p, x0, y0, x1, y1))
        return false;
    const float cx = std::clamp(p.x, x0 + r, x1 - r);
    const float cy = std::clamp(p.y, y0 + r, y1 - r);
    return InCircle(p, {cx, cy}, r);
}

// Within `r` of the segment a-b: a stroke with round ends.
bool InCapsule(P p, P a, P b, float r) {
    const P ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // The nearest point on the segment, as a fraction from a to b. A segment of no length uses 0
    // and becomes a circle about a.
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return InCircle(p, {a.x + ab.x * t, a.y + ab.y * t}, r);
}

// Even-odd rule: counts the edges crossed by a ray going right from p, so winding does not matter
// and concave outlines such as Bolt work. Comparing both ends with the same strict test counts a
// shared corner once and skips level edges, which would otherwise divide by zero.
bool InPolygon(P p, std::initializer_list<P> pts) {
    bool inside = false;
    const P* v = pts.begin();
    const size_t n = pts.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

float AngleDeg(P p, P c) {
    return std::atan2(p.y - c.y, p.x - c.x) * 180.0f / 3.14159265f;
}

bool InArrowRight(P p) {
    return InCapsule(p, {0.14f, 0.5f}, {0.6f, 0.5f}, 0.08f) ||
           InPolygon(p, {{0.48f, 0.8f}, {0.9f, 0.5f}, {0.48f, 0.2f}});
}

bool InStar(P p) {
    const P c{0.5f, 0.53f};
    // Turned by 90 degrees so that one of the five points faces straight up.
    const float a = AngleDeg(p, c) - 90.0f;
    const float seg = 72.0f;
    // fmod keeps the sign of its input, hence the second round: -100 gives -28, then 44, and 44 /
    // 72 is about 0.61.
    float t = std::fmod(std::fmod(a, seg) + seg, seg) / seg;  // 0 at a point, 0.5 between
    t = std::abs(t - 0.5f) * 2.0f;                            // 1 at a point, 0 between
    // The edge radius for the point's direction: 0.48 at a tip, 0.2 between tips, and 0.27 at t =
    // 0.5, where a linear blend would give 0.34.
    const float outer = 0.48f, inner = 0.2f;
    // The edge between a point and the next inner corner is straight; this bends it slightly,
    // which reads as a star at icon sizes.
    const float r = inner + (outer - inner) * t * t;
    return Length({p.x - c.x, p.y - c.y}) <= r;
}

bool InGear(P p) {
    const P c{0.5f, 0.5f};
    const float d = Length({p.x - c.x, p.y - c.y});
    if (d < 0.14f)
        return false;
    // atan2 yields -180..180; adding a full turn keeps fmod from going negative. Each 45 degrees
    // then holds one tooth and one gap, eight teeth in all.
    const float a = AngleDeg(p, c) + 360.0f;
    const bool tooth = std::fmod(a, 45.0f) < 22.5f;
    return d <= (tooth ? 0.47f : 0.36f);
}

bool InSpeaker(P p) {
    return InBox(p, 0.1f, 0.36f, 0.3f, 0.64f) ||
           InPolygon(p, {{0.28f, 0.36f}, {0.52f, 0.14f}, {0.52f, 0.86f}, {0.28f, 0.64f}});
}

bool InWaves(P p) {
    const P c{0.5f, 0.5f};
    const float a = AngleDeg(p, c);
    if (std::abs(a) > 45.0f)
        return false;
    return InRing(p, c, 0.16f, 0.22f) || InRing(p, c, 0.3f, 0.36f);
}

bool InPhone(P p) {
    return InRoundedBox(p, 0.32f, 0.1f, 0.68f, 0.9f, 0.06f) && !InBox(p, 0.37f, 0.2f, 0.63f, 0.8f);
}

bool InShakeMarks(P p) {
    return InCapsule(p, {0.18f, 0.35f}, {0.18f, 0.65f}, 0.04f) ||
           InCapsule(p, {0.82f, 0.35f}, {0.82f, 0.65f}, 0.04f) ||
           InCapsule(p, {0.07f, 0.42f}, {0.07f, 0.58f}, 0.035f) ||
           InCapsule(p, {0.93f, 0.42f}, {0.93f, 0.58f}, 0.035f);
}

bool InSlash(P p) {
    return InCapsule(p, {0.12f, 0.12f}, {0.88f, 0.88f}, 0.06f);
}

// The slash with a gap on each side of it, so it stands out from the shape it strikes.
bool NearSlash(P p) {
    return InCapsule(p, {0.12f, 0.12f}, {0.88f, 0.88f}, 0.12f);
}

// Whether the shape covers p. A new enumerator needs a case here, or it falls through to false and
// its cell stays empty.
bool Inside(Sprite s, P p) {
    switch (s) {
        case Sprite::None:
        case Sprite::Count:
            return true;
        case Sprite::RoundedRect:
            return InRoundedBox(p, 0, 0, 1, 1, kCornerRadius / kCell);
        case Sprite::Circle:
            return InCircle(p, {0.5f, 0.5f}, 0.49f);
        case Sprite::Ring:
            return InRing(p, {0.5f, 0.5f}, 0.36f, 0.49f);
        case Sprite::Star:
            return InStar(p);
        case Sprite::Heart:
            return InCircle(p, {0.31f, 0.64f}, 0.21f) || InCircle(p, {0.69f, 0.64f}, 0.21f) ||
                   InPolygon(p, {{0.12f, 0.58f}, {0.88f, 0.58f}, {0.5f, 0.1f}});
        case Sprite::Check:
            return InCapsule(p, {0.16f, 0.5f}, {0.4f, 0.24f}, 0.08f) ||
                   InCapsule(p, {0.4f, 0.24f}, {0.86f, 0.76f}, 0.08f);
        case Sprite::Cross:
            return InCapsule(p, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.08f) ||
                   InCapsule(p, {0.2f, 0.8f}, {0.8f, 0.2f}, 0.08f);
        case Sprite::Plus:
            return InCapsule(p, {0.14f, 0.5f}, {0.86f, 0.5f}, 0.08f) ||
                   InCapsule(p, {0.5f, 0.14f}, {0.5f, 0.86f}, 0.08f);
        case Sprite::Minus:
            return InCapsule(p, {0.14f, 0.5f}, {0.86f, 0.5f}, 0.08f);
        case Sprite::ArrowRight:
            return InArrowRight(p);
        case Sprite::ArrowLeft:
            return InArrowRight({1 - p.x, p.y});
        case Sprite::ArrowUp:
            // Turns the sample point rather than the shape: the upward tip at (0.5, 0.9) maps to
            // (0.9, 0.5), the tip of the right arrow.
            return InArrowRight({p.y, 1 - p.x});
        case Sprite::ArrowDown:
            return InArrowRight({1 - p.y, p.x});
        case Sprite::Triangle:
            return InPolygon(p, {{0.08f, 0.12f}, {0.92f, 0.12f}, {0.5f, 0.9f}});
        case Sprite::Play:
            return InPolygon(p, {{0.24f, 0.12f}, {0.24f, 0.88f}, {0.88f, 0.5f}});
        case Sprite::Pause:
            return InBox(p, 0.22f, 0.14f, 0.42f, 0.86f) || InBox(p, 0.58f, 0.14f, 0.78f, 0.86f);
        case Sprite::Lock:
            // The body, the upper part of a ring as the shackle, and two short boxes that carry
            // the ring's ends down into the body.
            return InRoundedBox(p, 0.18f, 0.08f, 0.82f, 0.56f, 0.06f) ||
                   (InRing(p, {0.5f, 0.6f}, 0.14f, 0.23f) && p.y >= 0.56f) ||
                   (InBox(p, 0.27f, 0.5f, 0.36f, 0.6f) || InBox(p, 0.64f, 0.5f, 0.73f, 0.6f));
        case Sprite::Coin:
            return InCircle(p, {0.5f, 0.5f}, 0.49f) && !InRing(p, {0.5f, 0.5f}, 0.33f, 0.38f);
        case Sprite::Gem:
            return InPolygon(
                p, {{0.5f, 0.08f}, {0.92f, 0.6f}, {0.72f, 0.86f}, {0.28f, 0.86f}, {0.08f, 0.6f}});
        case Sprite::Gear:
            return InGear(p);
        case Sprite::Speaker:
            return InSpeaker(p) || (p.x > 0.55f && InWaves({p.x - 0.05f, p.y}));
        case Sprite::SpeakerOff:
            return InSpeaker(p) || InCapsule(p, {0.64f, 0.36f}, {0.9f, 0.64f}, 0.05f) ||
                   InCapsule(p, {0.64f, 0.64f}, {0.9f, 0.36f}, 0.05f);
        case Sprite::Vibrate:
            return InPhone(p) || InShakeMarks(p);
        case Sprite::VibrateOff:
            // The slash is tested first, since the cleared band around it also covers the slash
            // itself. The band's radius of 0.12 against 0.06 leaves a gap of 0.06 on each side.
            return InSlash(p) || (!NearSlash(p) && (InPhone(p) || InShakeMarks(p)));
        case Sprite::Home:
            return (InPolygon(p, {{0.06f, 0.5f}, {0.5f, 0.92f}, {0.94f, 0.5f}}) ||
                    InBox(p, 0.2f, 0.08f, 0.8f, 0.52f)) &&
                   !InBox(p, 0.41f, 0.0f, 0.59f, 0.32f);
        case Sprite::Replay: {
            const P c{0.5f, 0.5f};
            const float a = AngleDeg(p, c);
            // Leaves the ring open at the upper right, where the arrowhead goes.
            const bool arc = InRing(p, c, 0.26f, 0.37f) && !(a > 20.0f && a < 80.0f);
            return arc || InPolygon(p, {{0.58f, 0.95f}, {0.58f, 0.6f}, {0.86f, 0.78f}});
        }
        case Sprite::Bolt:
            return InPolygon(p, {{0.6f, 0.94f},
                                 {0.2f, 0.44f},
                                 {0.47f, 0.44f},
                                 {0.38f, 0.06f},
                                 {0.8f, 0.57f},
                                 {0.53f, 0.57f}});
        case Sprite::Drop:
            return InCircle(p, {0.5f, 0.36f}, 0.28f) ||
                   InPolygon(p, {{0.5f, 0.94f}, {0.245f, 0.48f}, {0.755f, 0.48f}});
    }
    return false;
}

}  // namespace

// Gives only 0 or 1 for a single point; the soft edges in the atlas come from averaging many
// points per pixel.
float SpriteAtlas::Coverage(Sprite sprite, float u, float v) {
    return Inside(sprite, {u, v}) ? 1.0f : 0.0f;
}

SpriteAtlas::SpriteAtlas() {
    const int count = int(Sprite::Count);
    const int stride = kCell + 2 * kPad;
    // Rounds up so that a partly filled last row gets its space: 29 sprites in 8 columns need 4
    // rows.
    const int rows = (count + kColumns - 1) / kColumns;
    width_ = kColumns * stride;
    height_ = rows * stride;
    pixels_.assign(size_t(width_) * size_t(height_), 0);
    frames_.resize(size_t(count));
    constexpr int kSamples = 4;  // per axis, for smooth edges
    for (int i = 0; i < count; ++i) {
        // The cell's first pixel inside its padding: sprite 10 is in column 2, row 1, so with a
        // stride of 68 it starts at (138, 70).
        const int x0 = (i % kColumns) * stride + kPad;
        const int y0 = (i / kColumns) * stride + kPad;
        for (int py = 0; py < kCell; ++py) {
            for (int px = 0; px < kCell; ++px) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const float u = (float(px) + (float(sx) + 0.5f) / kSamples) / kCell;
                        // Bitmap rows run down; shapes are drawn with y up.
                        const float v = 1.0f - (float(py) + (float(sy) + 0.5f) / kSamples) / kCell;
                        hits += Inside(Sprite(i), {u, v}) ? 1 : 0;
                    }
                }
                // Scales the 16 samples to a byte: 8 hits give 127, and all 16 give exactly 255.
                pixels_[size_t(y0 + py) * size_t(width_) + size_t(x0 + px)] =
                    uint8_t(hits * 255 / (kSamples * kSamples));
            }
        }
        SpriteFrame& f = frames_[size_t(i)];
        // uv v grows down the bitmap: the lower edge of the sprite is its last row.
        f.uvMin = {float(x0) / float(width_), float(y0 + kCell) / float(height_)};
        f.uvMax = {float(x0 + kCell) / float(width_), float(y0) / float(height_)};
        f.pixels = float(kCell);
        if (Sprite(i) == Sprite::RoundedRect)
            f.border = {kCornerRadius, kCornerRadius, kCornerRadius, kCornerRadius};
    }
    // A plain rectangle samples the middle of its cell, where the coverage is full everywhere.
    SpriteFrame& plain = frames_[size_t(Sprite::None)];
    const Vector2 mid = (plain.uvMin + plain.uvMax) * 0.5f;
    plain.uvMin = plain.uvMax = mid;
}

// A function-local static is built once even when threads race; a caller arriving during the build
// waits for it to finish.
const SpriteAtlas& SpriteAtlas::Get() {
    static const SpriteAtlas atlas;
    return atlas;
}

void SpriteAtlas::BuildAhead() {
#ifndef __EMSCRIPTEN__
    // The browser build runs on one thread; there the first frame draws the atlas. A static
    // future waits for its thread at exit, should the program end that soon.
    static std::future<void> ahead = std::async(std::launch::async, [] { Get(); });
#endif
}

// Count and other values beyond the table fall back to frame 0, the plain rectangle.
const SpriteFrame& SpriteAtlas::frame(Sprite sprite) const {
    const size_t i = size_t(sprite);
    return frames_[i < frames_.size() ? i : 0];
}

}  // namespace orbit
