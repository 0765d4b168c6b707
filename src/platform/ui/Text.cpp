/*
 * Turns a string into glyph quads for the UI mesh. BuildMesh calls Layout, which gets its size
 * from resolvedFontSize and its box from the RectTransform; textSize measures with the same size
 * and options, so measuring and drawing agree.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RectTransform.h"

namespace orbit {

void Text::fields(FieldVisitor& v) {
    Graphic::fields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("resizeTextForBestFit", resizeTextForBestFit);
    v("resizeTextMinSize", resizeTextMinSize);
    v("resizeTextMaxSize", resizeTextMaxSize);
    v("wrap", wrap);
    v("lineSpacing", lineSpacing);
}

namespace {
Vector2 BoxOf(const Text& t) {
    const RectTransform* rt = t.rectTransform();
    return rt ? rt->rect().size() : Vector2{0, 0};
}
}  // namespace

// The fit is recomputed only when the font, string, box, limits or line options differ from those
// in fit_. Any new input to FitSize must join both the comparison and the stored key, or a stale
// size is returned.
float Text::resolvedFontSize() {
    if (!resizeTextForBestFit)
        return fontSize;
    Font& font = Font::Get();
    const Vector2 box = BoxOf(*this);
    // Fitting measures the text many times; labels are drawn every frame but rarely change.
    if (fit_.font != &font || fit_.text != text || fit_.box != box ||
        fit_.minSize != resizeTextMinSize || fit_.maxSize != resizeTextMaxSize ||
        fit_.wrap != wrap || fit_.lineSpacing != lineSpacing) {
        fit_ = {text, box, resizeTextMinSize, resizeTextMaxSize, lineSpacing, wrap, &font, 0};
        fit_.size =
            font.FitSize(text, box, resizeTextMinSize, resizeTextMaxSize, {wrap, lineSpacing});
    }
    return fit_.size;
}

Vector2 Text::textSize() {
    const Vector2 box = BoxOf(*this);
    return Font::Get().Measure(text, resolvedFontSize(), wrap ? box.x : 0, {wrap, lineSpacing});
}

std::vector<GlyphQuad> Text::Layout() {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty())
        return {};
    const Rect r = rt->rect();
    std::vector<GlyphQuad> quads =
        Font::Get().Layout(text, resolvedFontSize(), r.size(), alignment, {wrap, lineSpacing});
    // Moves the quads from the box's corner to pivot-based space: a 200 by 50 rect with a centred
    // pivot shifts them by (-100, -25).
    for (GlyphQuad& q : quads)
        q.position += r.min();
    return quads;
}

void Text::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    mesh.texture = UiTexture::Font;
    const Color c = drawColor();
    for (const GlyphQuad& q : Layout())
        mesh.AddQuad(q.position, q.position + q.size, q.uvMin, q.uvMax, c);
}

}  // namespace orbit
