#pragma once
// A text label: a string drawn in the game font with a colour, size and alignment inside its
// rect. With best fit on, the size is the largest in [resizeTextMinSize, resizeTextMaxSize]
// at which the text fits the rect (lines wrap first when wrapping is on).

#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace orbit {

class Text : public Graphic {
    ORBIT_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    float resizeTextMaxSize = 40;
    bool wrap = true;
    float lineSpacing = 1.0f;

    // Labels let touches through to what lies below (a label on a button still presses the
    // button: the hit goes to the nearest button up the hierarchy of the graphic that was hit).
    Text() { raycastTarget = false; }
    void fields(FieldVisitor& v) override;

    // The size the text is drawn at: fontSize, or the best fit.
    float resolvedFontSize();
    // The size of the laid-out block at the resolved size.
    Vector2 textSize();
    // Glyph quads in local rect space (the pivot at the origin).
    std::vector<GlyphQuad> Layout();
    void BuildMesh(UiMesh& mesh) override;

private:
    struct FitCache {
        std::string text;
        Vector2 box{-1, -1};
        float minSize = -1, maxSize = -1, lineSpacing = -1;
        bool wrap = false;
        const Font* font = nullptr;
        float size = 0;
    };
    FitCache fit_;
};

}  // namespace orbit
