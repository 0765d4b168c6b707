/*
 * Measures, wraps, fits and places text with the game's font, then tries fonts that are missing or
 * broken. Settings on a Text are changed in place and the results read straight back. Many
 * expected widths are asked of the font itself, so the checks do not hang on the exact size of its
 * glyphs. Font::Get hands out one shared font, whose atlas grows as new characters are laid out. A
 * failed load still returns a font object, which draws nothing but goes on measuring.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Assets.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "unit/store/StoreTestDir.h"
#include "unit/ui/UiFixture.h"

namespace orbit::testing {
namespace {

using TextTest = UiTest;

TEST_F(TextTest, TheGameFontLoadsFromTheAssetsFolder) {
    Font& font = Font::Get();
    ASSERT_TRUE(font.valid()) << font.path();
    EXPECT_GT(font.atlasWidth(), 0);
    // One byte for each pixel.
    EXPECT_EQ(font.atlasPixels().size(), size_t(font.atlasWidth()) * size_t(font.atlasHeight()));
    // Printable ASCII is drawn up front.
    EXPECT_TRUE(std::any_of(font.atlasPixels().begin(), font.atlasPixels().end(),
                            [](uint8_t p) { return p > 0; }));
}

TEST_F(TextTest, MeasuringScalesWithSizeAndCountsLines) {
    Font& font = Font::Get();
    const float w20 = font.LineWidth("LEVEL 12", 20);
    EXPECT_GT(w20, 0);
    EXPECT_NEAR(font.LineWidth("LEVEL 12", 40), 2 * w20, 1e-3f);
    // The tolerance of a whole unit allows for a small difference in spacing between the pair and
    // the single letters.
    EXPECT_NEAR(font.LineWidth("AB", 30), font.LineWidth("A", 30) + font.LineWidth("B", 30), 1.0f);
    const Vector2 two = font.Measure("REQ FUEL:\n37", 30);
    // A line break adds a full line height, while the width is that of the widest line.
    EXPECT_NEAR(two.y, 2 * font.LineHeight(30), 1e-3f);
    EXPECT_NEAR(two.x, font.LineWidth("REQ FUEL:", 30), 1e-3f);
    EXPECT_EQ(font.Measure("", 30).x, 0);
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndInsideOverlongWords) {
    Font& font = Font::Get();
    const float oneWord = font.LineWidth("FIRE", 40);
    // One and a half times the first word leaves no room for a second one, so each word gets a
    // line, and the spaces at the breaks are dropped.
    const std::vector<std::string> lines = font.BreakLines("FIRE RATE UP", 40, oneWord * 1.5f);
    EXPECT_EQ(lines, (std::vector<std::string>{"FIRE", "RATE", "UP"}));
    // A single word wider than the limit has to be cut inside. The pieces joined again show that
    // no letter is lost and no hyphen added.
    const std::vector<std::string> cut = font.BreakLines("ABCDEFGH", 40, oneWord);
    EXPECT_GT(cut.size(), 1u);
    std::string joined;
    for (const std::string& l : cut) {
        EXPECT_LE(font.LineWidth(l, 40), oneWord + 1e-3f);
        joined += l;
    }
    EXPECT_EQ(joined, "ABCDEFGH");
    // With wrapping off the text stays on one line, however far it exceeds the width.
    EXPECT_EQ(font.BreakLines("FIRE RATE UP", 40, oneWord, false).size(), 1u);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFitsWithinTheLimits) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {300, 60});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = 80;
    // Without wrapping, a long text can fit the width by shrinking alone.
    text->wrap = false;

    text->text = "12";
    const float shortSize = text->resolvedFontSize();
    const Vector2 fitted = text->textSize();
    EXPECT_LE(fitted.x, 300 + 1e-2f);
    EXPECT_LE(fitted.y, 60 + 1e-2f);
    // Limited by the height: the line height at the chosen size is the box's, to a hair.
    EXPECT_NEAR(Font::Get().LineHeight(shortSize), 60, 0.1f);

    text->text = "A MUCH LONGER LABEL THAN THAT";
    const float longSize = text->resolvedFontSize();
    EXPECT_LT(longSize, shortSize);
    EXPECT_LE(text->textSize().x, 300 + 1e-2f);
    // Slightly larger and it would be too wide, so the chosen size is within 0.05 of the largest
    // that fits.
    EXPECT_GT(Font::Get().LineWidth(text->text, longSize + 0.05f), 300);

    // Never above the maximum (a world label's 0.75) nor below the minimum.
    text->text = "1";
    // The minimum is still 10 here, so where the two limits cross, the maximum wins.
    text->resizeTextMaxSize = 0.75f;
    EXPECT_FLOAT_EQ(text->resolvedFontSize(), 0.75f);
    text->resizeTextMaxSize = 80;
    text->text = std::string(200, 'W');
    // 200 wide letters do not fit 300 units even at size 10, and the text is left to overflow
    // rather than shrink further.
    EXPECT_FLOAT_EQ(text->resolvedFontSize(), 10);
}

TEST_F(TextTest, AlignmentPlacesTheGlyphsInTheRect) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {600, 200});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->text = "HI";
    text->fontSize = 50;
    struct Case {
        TextAnchor anchor;
        float minX, maxX;  // where the glyphs' bounds lie, relative to the rect's left
        bool top, bottom;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 120, true, false},
        {TextAnchor::MiddleCenter, 240, 360, false, false},
        {TextAnchor::LowerRight, 480, 600, false, true},
    };
    for (const Case& c : cases) {
        text->alignment = c.anchor;
        const std::vector<GlyphQuad> quads = text->Layout();
        // One quad for each of the two letters.
        ASSERT_EQ(quads.size(), 2u);
        // Starts from the far ends, so the first quad replaces all four bounds.
        float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const GlyphQuad& q : quads) {
            lo = std::min(lo, q.position.x);
            hi = std::max(hi, q.position.x + q.size.x);
            bottom = std::min(bottom, q.position.y);
            top = std::max(top, q.position.y + q.size.y);
        }
        SCOPED_TRACE(int(c.anchor));
        // Local rect space: the rect runs from -300 to 300 and -100 to 100.
        EXPECT_GE(lo + 300, c.minX - 1);
        // Adding 300 turns a local x into the distance from the left edge. The centred text must
        // lie between 240 and 360, 60 to either side of the middle.
        EXPECT_LE(hi + 300, c.maxX + 1);
        if (c.top) {
            // Within one font size of the upper edge.
            EXPECT_GT(top, 100 - 50);
        }
        if (c.bottom) {
            // The lowest glyph edge must be within half a font size of the rect's lower edge.
            EXPECT_LT(bottom, -100 + 25);
        }
        if (!c.top && !c.bottom) {
            // The tolerance is wide because the letters themselves need not sit in the exact
            // middle of their line.
            EXPECT_NEAR((top + bottom) / 2, 0, 8);
        }
    }
}

TEST_F(TextTest, NewGlyphsGrowTheAtlasVersionAndOldOnesDoNot) {
    Font& font = Font::Get();
    font.Layout("ABC", 30, {500, 100}, TextAnchor::UpperLeft);
    const uint64_t v = font.atlasVersion();
    // The same letters at the same size in another order need no new glyphs, so the atlas version
    // must stand still.
    font.Layout("CAB", 30, {500, 100}, TextAnchor::UpperLeft);
    EXPECT_EQ(font.atlasVersion(), v);
    // Neither letter is ASCII, and each takes two bytes in UTF-8. Two quads below therefore mean
    // that the text is read by characters, not by bytes.
    const std::vector<GlyphQuad> q = font.Layout("Ωé", 30, {500, 100}, TextAnchor::UpperLeft);
    EXPECT_GT(font.atlasVersion(), v);
    ASSERT_EQ(q.size(), 2u);
    for (const GlyphQuad& g : q) {
        EXPECT_GE(g.uvMin.x, 0);
        EXPECT_LE(g.uvMax.x, 1);
        EXPECT_GT(g.uvMin.y, g.uvMax.y) << "v grows down the bitmap";
    }
}

TEST_F(TextTest, AMissingFontIsALoggedErrorAndTextStillMeasures) {
    auto font = Font::Load("/nonexistent/font.ttf");
    EXPECT_FALSE(font->valid());
    EXPECT_TRUE(Log::Contains("font: cannot read '/nonexistent/font.ttf'"));
    EXPECT_TRUE(font->Layout("HELLO", 30, {300, 100}, TextAnchor::MiddleCenter).empty());
    EXPECT_GT(font->Measure("HELLO", 30).x, 0);
    // Fitting relies on measuring, so without a font it must still come down from the maximum
    // instead of returning 80 unchanged.
    EXPECT_LT(font->FitSize("HELLO WORLD", {100, 40}, 5, 80), 80);
}

TEST_F(TextTest, AFolderOrAFileThatIsNoFontIsALoggedErrorAndTextStillMeasures) {
    const test::StoreTestDir dir;
    test::WriteBytes(dir.File("empty.ttf"), "");
    test::WriteBytes(dir.File("text.ttf"), "not a font at all");
    for (const std::filesystem::path& path :
         {dir.Path(), dir.File("empty.ttf"), dir.File("text.ttf")}) {
        // Cleared for each path, or the message logged for the first would satisfy the check for
        // the others.
        Log::ClearCapture();
        auto font = Font::Load(path.string());
        EXPECT_FALSE(font->valid()) << path;
        // The text starts at the closing quote of the path, so one check serves all three.
        EXPECT_TRUE(Log::Contains("' is not a TrueType font; text will not be drawn")) << path;
        EXPECT_GT(font->Measure("HELLO", 30).x, 0) << path;
    }
}

// The windowed run reads the font on a thread of its own; Get takes it over, and a font that cannot
// be read is logged then, on the thread that asked.
TEST_F(TextTest, AFontLoadedAheadIsTakenOverWithItsErrorLogged) {
    // The root is shared by all tests in the process, so it is kept here and put back below.
    const std::string root = Assets::root();
    Assets::SetRoot("/nonexistent");
    // Called after the root is changed, since the font's path is made from it. The Get that
    // follows must return this failed load and not a font loaded earlier.
    Font::LoadAhead();
    EXPECT_FALSE(Font::Get().valid());
    EXPECT_TRUE(Log::Contains("font: cannot read '/nonexistent/fonts/DejaVuSans-Bold.ttf'"));
    Assets::SetRoot(root);
    // Loading again with the real root also replaces the failed font, so later users of Font::Get
    // find a working one.
    Font::LoadAhead();
    EXPECT_TRUE(Font::Get().valid()) << Font::Get().path();
}

}  // namespace
}  // namespace orbit::testing
