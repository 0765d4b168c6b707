#pragma once
// The game's one typeface (DejaVu Sans Bold from the assets folder) and text layout. Glyphs are
// rasterised on demand at a fixed size into an 8-bit alpha atlas that the renderer uploads; the
// atlas version changes whenever glyphs are added, so the renderer knows to upload it again.
// Quads are scaled from that size to the wanted font size (the renderer samples with linear
// filtering). A missing or broken font file is a log error: text then measures with rough
// metrics and draws nothing, and nothing crashes.
//
// Sizes are in canvas units: the font size is the em size. Layout coordinates are relative to
// the lower left corner of the layout rectangle, y up.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Field.h"
#include "platform/core/FileBytes.h"
#include "platform/core/Math.h"

namespace orbit {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GlyphQuad {
    Vector2 position;  // lower left corner
    Vector2 size;
    Vector2 uvMin;  // texture coordinates of the lower left corner (v grows down the bitmap)
    Vector2 uvMax;  // and of the upper right corner
};

struct TextLayoutOptions {
    bool wrap = true;          // break lines at spaces to fit the width
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

class Font {
public:
    static constexpr const char* kAssetPath = "fonts/DejaVuSans-Bold.ttf";
    static constexpr float kBakeSize = 64.0f;  // atlas pixels per em

    // The game font, loaded from the assets folder on first use (again if the folder changes).
    static Font& Get();
    // Starts reading and baking the game font on a thread of its own (a few milliseconds that
    // the first frame would otherwise spend); Get() takes it over.
    static void LoadAhead();
    // A font from a file; invalid (with a log error) when the file cannot be read or parsed.
    static std::unique_ptr<Font> Load(const std::string& path);
    ~Font();

    bool valid() const { return info_ != nullptr; }
    const std::string& path() const { return path_; }

    float LineHeight(float fontSize) const;
    float Ascent(float fontSize) const;
    // The width of one line (no wrapping; newlines are not expected).
    float LineWidth(std::string_view text, float fontSize);
    // The lines the text breaks into at this width (<= 0: only at newlines).
    std::vector<std::string> BreakLines(std::string_view text, float fontSize, float maxWidth,
                                        bool wrap = true);
    // Width and height of the laid-out block.
    Vector2 Measure(std::string_view text, float fontSize, float maxWidth = 0,
                    const TextLayoutOptions& options = {});
    // The largest size in [minSize, maxSize] at which the text fits the box (the smallest size
    // when even that does not fit). Sizes are tried to a hundredth of a unit.
    float FitSize(std::string_view text, const Vector2& box, float minSize, float maxSize,
                  const TextLayoutOptions& options = {});
    // Glyph quads of the text laid out in a box of `size` with this alignment. Lines that do not
    // fit spill over the box (auto-fit is the Text component's job).
    std::vector<GlyphQuad> Layout(std::string_view text, float fontSize, const Vector2& size,
                                  TextAnchor alignment, const TextLayoutOptions& options = {});

    // The atlas: row-major 8-bit coverage.
    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<uint8_t>& atlasPixels() const { return atlas_; }
    uint64_t atlasVersion() const { return atlasVersion_; }

private:
    struct Glyph {
        int index = 0;
        float advance = 0;       // in atlas pixels
        Vector2 offset{0, 0};    // lower left of the bitmap from the pen, y up
        Vector2 size{0, 0};      // bitmap size in atlas pixels
        Vector2 atlasPos{0, 0};  // top left of the bitmap in the atlas
    };
    Font() = default;
    bool Parse(FileBytes file);
    // Load without logging: what went wrong is left in `error`.
    static std::unique_ptr<Font> Read(const std::string& path, std::string& error);
    const Glyph& GetGlyph(uint32_t codepoint);
    float Kerning(uint32_t a, uint32_t b) const;
    bool Pack(int w, int h, int& x, int& y);

    std::string path_;
    FileBytes file_;  // the parser reads the glyphs from it as they are first drawn
    struct Info;
    std::unique_ptr<Info> info_;
    float scale_ = 0;  // font units to atlas pixels
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t atlasVersion_ = 0;
};

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                 "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
