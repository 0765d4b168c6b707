/*
 * Builds an image's mesh in local rect space, as one quad, a grid of up to nine quads or a
 * triangle fan, depending on the type and fill. BuildMesh picks the helper after fetching the
 * rect, the sprite frame and the tinted colour. The helpers map positions in the rect to the same
 * fraction of the sprite, so a partial fill crops the picture instead of squeezing it; sliced
 * borders alone have their own mapping.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace orbit {
namespace {

// A rect without width or height maps to the frame's lower corner on that axis instead of dividing
// by zero.
Vector2 UvAt(const Rect& r, const SpriteFrame& f, const Vector2& p) {
    const Vector2 t{r.width > 0 ? (p.x - r.x) / r.width : 0,
                    r.height > 0 ? (p.y - r.y) / r.height : 0};
    return f.uvMin + (f.uvMax - f.uvMin) * t;
}

void AddRectPart(UiMesh& mesh, const Rect& r, const SpriteFrame& f, const Vector2& min,
                 const Vector2& max, const Color& c) {
    mesh.AddQuad(min, max, UvAt(r, f, min), UvAt(r, f, max), c);
}

void AddSliced(UiMesh& mesh, const Rect& r, const SpriteFrame& f, float borderScale,
               const Color& c) {
    // x is the left border, y the bottom, z the right and w the top, in canvas units once scaled.
    Vector4 b = f.border * borderScale;
    // Borders that do not fit shrink in proportion, as a small rounded rectangle would.
    const float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
    // Borders of 30 and 30 in a height of 40 give 40 / 60, so each becomes 20 and the middle row
    // vanishes.
    const float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    const Vector2 du = f.uvMax - f.uvMin;
    const float px = f.pixels > 0 ? f.pixels : 1;
    // Dividing by the scale turns drawn units back into sprite pixels. A 16 pixel border at scale
    // 2 is drawn 32 wide, yet on a 64 pixel sprite it still covers 16 / 64 of the texture range.
    const float bs = borderScale > 0 ? borderScale : 1;
    // Texture coordinates of the border lines: the border's sprite pixels, not its drawn size.
    const float us[4] = {f.uvMin.x, f.uvMin.x + du.x * (b.x / bs / px),
                         f.uvMax.x - du.x * (b.z / bs / px), f.uvMax.x};
    const float vs[4] = {f.uvMin.y, f.uvMin.y + du.y * (b.y / bs / px),
                         f.uvMax.y - du.y * (b.w / bs / px), f.uvMax.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips columns and rows without extent, such as those of a zero border or a middle
            // squeezed out by its borders.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                         {us[i + 1], vs[j + 1]}, c);
        }
    }
}

// Where the ray from the rect's centre at `deg` leaves the rect.
Vector2 RectEdgePoint(const Rect& r, float deg) {
    const float a = deg * Mathf::Deg2Rad;
    const Vector2 d{std::cos(a), std::sin(a)};
    const Vector2 h = r.size() * 0.5f;
    // The ray leaves through whichever side it reaches first, hence the smaller distance. An axis
    // it runs parallel to is skipped to avoid dividing by nearly zero. In a 100 by 50 rect, 0
    // degrees gives t = 50.
    float t = 1e30f;
    if (std::abs(d.x) > 1e-6f)
        t = std::min(t, h.x / std::abs(d.x));
    if (std::abs(d.y) > 1e-6f)
        t = std::min(t, h.y / std::abs(d.y));
    return r.center() + d * t;
}

void AddRadial(UiMesh& mesh, const Rect& r, const SpriteFrame& f, float amount, int origin,
               bool clockwise, const Color& c) {
    // Angles are counterclockwise from the right, indexed by fill origin: bottom, right, top,
    // left. Other origins are clamped to this range.
    static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * amount;
    // The boundary is straight between corners, so the sweep's ends and the corners it passes
    // are all the fan needs.
    std::vector<float> steps{0.0f, sweep};
    const Vector2 h = r.size() * 0.5f;
    for (const Vector2 corner :
         {Vector2{h.x, h.y}, Vector2{-h.x, h.y}, Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}}) {
        const float deg = std::atan2(corner.y, corner.x) * Mathf::Rad2Deg;
        // How far into the sweep the corner lies, in the turning direction. In a square filled
        // clockwise from the bottom, the lower left corner at -135 gives 45, so a quarter fill has
        // steps 0, 45 and 90 and needs two triangles.
        const float along = Mathf::Repeat((deg - start) * dir, 360.0f);
        if (along > 0 && along < sweep)
            steps.push_back(along);
    }
    // Corners were added in a fixed order, but the fan joins neighbouring steps, so they must be
    // in sweep order.
    std::sort(steps.begin(), steps.end());
    const Vector2 center = r.center();
    const UiVertex cv{center, UvAt(r, f, center), c};
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const Vector2 a = RectEdgePoint(r, start + dir * steps[i]);
        const Vector2 b = RectEdgePoint(r, start + dir * steps[i + 1]);
        const UiVertex va{a, UvAt(r, f, a), c}, vb{b, UvAt(r, f, b), c};
        // A clockwise sweep visits the points in reverse; swapping them keeps the same winding for
        // both directions.
        if (clockwise)
            mesh.AddTriangle(cv, vb, va);
        else
            mesh.AddTriangle(cv, va, vb);
    }
}

}  // namespace

void Image::fields(FieldVisitor& v) {
    Graphic::fields(v);
    v("sprite", sprite);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("fillAmount", fillAmount_);
    v("borderScale", borderScale);
}

// NaN counts as empty, so it does not reach the mesh coordinates.
void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::BuildMesh(UiMesh& mesh) {
    // Cleared before the early returns, so an image without a usable rect draws nothing rather
    // than its previous mesh.
    mesh.Clear();
    mesh.texture = UiTexture::Sprites;
    const RectTransform* rt = rectTransform();
    if (!rt)
        return;
    const Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0)
        return;
    const SpriteFrame& f = SpriteAtlas::Get().frame(sprite);
    const Color c = drawColor();
    // Scene data may set the field past the ends; it draws clamped.
    const float amount = Mathf::Clamp01(fillAmount_);
    switch (type) {
        case ImageType::Simple:
            AddRectPart(mesh, r, f, r.min(), r.max(), c);
            break;
        case ImageType::Sliced:
            AddSliced(mesh, r, f, borderScale, c);
            break;
        case ImageType::Filled:
            if (amount <= 0)
                break;
            if (fillMethod == FillMethod::Horizontal) {
                const float w = r.width * amount;
                // The filled part sits against the side it starts from: a quarter of a 200 wide
                // rect with origin 1 is 50 wide and begins 150 from the left.
                const float x = fillOrigin == 1 ? r.x + r.width - w : r.x;
                AddRectPart(mesh, r, f, {x, r.y}, {x + w, r.y + r.height}, c);
            } else if (fillMethod == FillMethod::Vertical) {
                const float h = r.height * amount;
                const float y = fillOrigin == 1 ? r.y + r.height - h : r.y;
                AddRectPart(mesh, r, f, {r.x, y}, {r.x + r.width, y + h}, c);
            } else if (amount >= 1) {
                AddRectPart(mesh, r, f, r.min(), r.max(), c);
            } else {
                AddRadial(mesh, r, f, amount, fillOrigin, fillClockwise, c);
            }
            break;
    }
}

}  // namespace orbit
