/*
 * Turns UTF-8 text into positioned, textured quads from one TrueType font, rasterising each glyph
 * into a growing atlas the first time it is asked for. Every measurement and layout goes through
 * GetGlyph, which fills the glyph cache and atlas, so even measuring text can change both.
 * Wrapping builds on LineWidth, block size builds on wrapping, and size fitting builds on block
 * size, so Layout breaks lines exactly as Measure does. The shared font can be read on another
 * thread through the static FontAhead slot, which Get empties. Without a parsed font, info_ stays
 * null and the fallback metrics apply.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <future>

#include "platform/core/Assets.h"
#include "platform/core/FileBytes.h"
#include "platform/core/Log.h"

namespace orbit {

// Wraps the stb type so that the header can hold a pointer to it without including stb_truetype.h.
struct Font::Info {
    stbtt_fontinfo font;
};

namespace {

// The width never changes; only the height grows, by doubling from 256 up to 4096, so four times
// at most.
constexpr int kAtlasWidth = 512;
constexpr int kAtlasStartHeight = 256;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kGlyphPad = 2;
// Rough metrics for text without a font, so layout and auto-fit still behave.
constexpr float kFallbackAdvance = 0.6f;
constexpr float kFallbackAscent = 0.93f;
constexpr float kFallbackLine = 1.17f;

// Decodes UTF-8; malformed bytes read as U+FFFD.
std::vector<uint32_t> Decode(std::string_view s) {
    // There is at least one byte per code point, so the byte count is a sufficient reserve.
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = uint8_t(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // n is the number of continuation bytes the lead byte announces; zero marks a stray
        // continuation byte or an invalid lead.
        const size_t n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
        // Keeps only the payload bits of the lead byte: five for n = 1, four for 2, three for 3.
        // For the bytes C3 A9 this gives 3, and the loop then makes (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = c & (0x3F >> n);
        bool ok = n > 0 && i + n < s.size();
        for (size_t k = 1; ok && k <= n; ++k) {
            const auto cc = uint8_t(s[i + k]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A bad sequence skips just one byte, so decoding picks up again at the next valid lead.
        // The cut-off pair E2 82 therefore gives two U+FFFD.
        i += ok ? n + 1 : 1;
    }
    return out;
}

// Writes the code points in [from, to) back as UTF-8, the reverse of Decode: U+00E9 becomes C3 A9.
// Bytes that Decode replaced come out as an encoded U+FFFD, not as the original bytes.
std::string Encode(const std::vector<uint32_t>& cps, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        const uint32_t c = cps[i];
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

// Defined here because destroying the unique_ptr to Info needs the complete type, which the header
// only declares.
Font::~Font() = default;

namespace {

// The game font read and baked on a thread of its own, ahead of the first frame that asks for it.
// Errors wait for the thread that takes the font, so that only that thread logs.
struct FontAhead {
    std::string path;
    std::future<std::pair<std::unique_ptr<Font>, std::string>> font;
};

// The one slot shared by LoadAhead and Get. It has no lock, so both must be called from the same
// thread; only the task itself runs elsewhere.
FontAhead& Ahead() {
    static FontAhead ahead;
    return ahead;
}

}  // namespace

void Font::LoadAhead() {
#ifndef __EMSCRIPTEN__
    // The browser build runs on one thread; there the first frame loads the font.
    FontAhead& ahead = Ahead();
    // The future stays valid from launch until Get takes the result, so a repeated call in between
    // starts no second read.
    if (ahead.font.valid())
        return;
    ahead.path = Assets::root() + "/" + kAssetPath;
    // The path is copied into the task so that the thread does not touch the shared slot. The
    // explicit async policy forces a real thread; a deferred task would only run inside Get.
    ahead.font = std::async(std::launch::async, [path = ahead.path] {
        std::string error;
        std::unique_ptr<Font> font = Read(path, error);
        return std::make_pair(std::move(font), std::move(error));
    });
#endif
}

// The returned reference lasts until the assets root changes, because loading from the new path
// destroys the old Font.
Font& Font::Get() {
    static std::unique_ptr<Font> font;
    static std::string loadedFrom;
    const std::string path = Assets::root() + "/" + kAssetPath;
    if (!font || loadedFrom != path) {
        FontAhead& ahead = Ahead();
        // A font read ahead from another root is not used; the file is then loaded here directly.
        if (ahead.font.valid() && ahead.path == path) {
            // Waits if the thread is still baking. Taking the result also makes the future
            // invalid, so this branch runs once per read.
            auto [loaded, error] = ahead.font.get();
            if (!error.empty())
                Log::Error(error);
            font = std::move(loaded);
        } else {
            font = Load(path);
        }
        // Recorded even when loading failed, so a missing file is read and logged once instead of
        // on every call.
        loadedFrom = path;
    }
    return *font;
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::string error;
    std::unique_ptr<Font> font = Read(path, error);
    if (!error.empty())
        Log::Error(error);
    return font;
}

// The result is never null: on failure it is a Font without info_, holding a blank atlas, and
// `error` is set. Callers can use it without a check.
std::unique_ptr<Font> Font::Read(const std::string& path, std::string& error) {
    std::unique_ptr<Font> font(new Font());
    font->path_ = path;
    font->atlasWidth_ = kAtlasWidth;
    font->atlasHeight_ = kAtlasStartHeight;
    font->atlas_.assign(size_t(kAtlasWidth) * kAtlasStartHeight, 0);
    font->atlasVersion_ = 1;
    FileBytes file;
    if (!file.Open(path)) {
        error = "font: cannot read '" + path + "'; text will not be drawn";
        return font;
    }
    if (!font->Parse(std::move(file)))
        error = "font: '" + path + "' is not a TrueType font; text will not be drawn";
    return font;
}

bool Font::Parse(FileBytes file) {
    // The bytes move into the member before stb sees them, since stbtt_InitFont keeps a pointer
    // into the data and later glyph calls read through it.
    file_ = std::move(file);
    auto info = std::make_unique<Info>();
    const int offset = file_.empty() ? -1 : stbtt_GetFontOffsetForIndex(file_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info->font, file_.data(), offset))
        return false;
    // Set only after the parser has accepted the file, because a non-null info_ is what valid()
    // and the metric functions go by.
    info_ = std::move(info);
    // For a font with 2048 units per em this is 64 / 2048 = 0.03125 atlas pixels per unit.
    scale_ = stbtt_ScaleForMappingEmToPixels(&info_->font, kBakeSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &asc, &desc, &gap);
    ascent_ = float(asc) * scale_;
    // Negative for a font that reaches below the baseline, which is why line height subtracts it.
    descent_ = float(desc) * scale_;
    lineGap_ = float(gap) * scale_;
    // The printable ASCII range is needed at once by nearly every label.
    for (uint32_t c = 32; c < 127; ++c)
        GetGlyph(c);
    return true;
}

// Places glyphs left to right on shelves, each as tall as its tallest glyph so far, and returns
// the top left pixel for the bitmap. False means that no room can be made, and x and y are then
// left untouched.
bool Font::Pack(int w, int h, int& x, int& y) {
    if (w + kGlyphPad > atlasWidth_)
        return false;
    // The row is full, so a new shelf starts directly below the current one.
    if (shelfX_ + w + kGlyphPad > atlasWidth_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kGlyphPad > atlasHeight_) {
        if (atlasHeight_ * 2 > kAtlasMaxHeight)
            return false;
        atlasHeight_ *= 2;
        // With a fixed width, the added rows go at the end and existing pixels keep their place,
        // so stored atlas positions stay right. The buffer itself may move.
        atlas_.resize(size_t(atlasWidth_) * size_t(atlasHeight_), 0);
    }
    // Half the padding goes on each side, leaving blank pixels between neighbours so that linear
    // filtering does not pick up another glyph. At shelf position (100, 0), a 30 by 40 glyph lands
    // at (101, 1) and the next one starts from 132.
    x = shelfX_ + kGlyphPad / 2;
    y = shelfY_ + kGlyphPad / 2;
    shelfX_ += w + kGlyphPad;
    shelfHeight_ = std::max(shelfHeight_, h + kGlyphPad);
    return true;
}

// Returns the cached glyph or bakes it now. The map never erases, and unordered_map keeps
// references to elements valid across inserts, so a returned glyph survives later calls.
const Font::Glyph& Font::GetGlyph(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end())
        return it->second;
    Glyph g;
    if (info_) {
        // Zero when the font lacks the character, which selects the font's own missing-glyph
        // shape.
        g.index = stbtt_FindGlyphIndex(&info_->font, int(cp));
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info_->font, g.index, &adv, &lsb);
        g.advance = float(adv) * scale_;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info_->font, g.index, scale_, scale_, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        int ax = 0, ay = 0;
        // A space has an empty box: it takes no atlas room and keeps only its advance.
        if (w > 0 && h > 0 && Pack(w, h, ax, ay)) {
            // The address is taken after Pack, which may have reallocated the atlas while growing
            // it.
            stbtt_MakeGlyphBitmap(&info_->font,
                                  &atlas_[size_t(ay) * size_t(atlasWidth_) + size_t(ax)], w, h,
                                  atlasWidth_, scale_, scale_, g.index);
            // The bitmap box has y down from the baseline, while layout has y up, so the lower
            // edge is -y1. With y0 = -45 and y1 = 2 the glyph is 47 high and starts 2 below the
            // baseline.
            g.offset = {float(x0), float(-y1)};
            g.size = {float(w), float(h)};
            g.atlasPos = {float(ax), float(ay)};
            ++atlasVersion_;
        } else if (w > 0 && h > 0) {
            // The glyph is still cached, with zero size, so it keeps its advance, draws nothing
            // and is logged only once.
            Log::Error("font: the glyph atlas is full; U+" + std::to_string(cp) +
                       " will not be drawn");
        }
    } else {
        // Stored in atlas pixels like a real advance, so LineWidth scales both alike: 38.4 at bake
        // size becomes 12 at font size 20.
        g.advance = kFallbackAdvance * kBakeSize;
    }
    return glyphs_.emplace(cp, g).first->second;
}

// Looks only at glyphs already cached and gives zero otherwise, so callers run GetGlyph on both
// characters first.
float Font::Kerning(uint32_t a, uint32_t b) const {
    if (!info_)
        return 0;
    const auto ia = glyphs_.find(a), ib = glyphs_.find(b);
    if (ia == glyphs_.end() || ib == glyphs_.end())
        return 0;
    return float(stbtt_GetGlyphKernAdvance(&info_->font, ia->second.index, ib->second.index)) *
           scale_;
}

float Font::LineHeight(float fontSize) const {
    const float k = fontSize / kBakeSize;
    return info_ ? (ascent_ - descent_ + lineGap_) * k : kFallbackLine * fontSize;
}

float Font::Ascent(float fontSize) const {
    return info_ ? ascent_ * fontSize / kBakeSize : kFallbackAscent * fontSize;
}

// Adds up in atlas pixels and scales once at the end. It is not const, as measuring bakes glyphs
// that are new.
float Font::LineWidth(std::string_view text, float fontSize) {
    const std::vector<uint32_t> cps = Decode(text);
    float w = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        w += GetGlyph(cps[i]).advance;
        if (i + 1 < cps.size()) {
            GetGlyph(cps[i + 1]);
            w += Kerning(cps[i], cps[i + 1]);
        }
    }
    return w * fontSize / kBakeSize;
}

// Splits at newlines first, then wraps each paragraph by itself. Empty text gives one empty line,
// and a trailing newline adds an empty line at the end.
std::vector<std::string> Font::BreakLines(std::string_view text, float fontSize, float maxWidth,
                                          bool wrap) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!wrap || maxWidth <= 0 || LineWidth(para, fontSize) <= maxWidth) {
            lines.emplace_back(para);
        } else {
            // Greedy: as many words as fit; a word wider than the line breaks between letters.
            const std::vector<uint32_t> cps = Decode(para);
            size_t lineStart = 0;
            while (lineStart < cps.size()) {
                size_t end = lineStart, lastBreak = std::string::npos;
                // Measures the whole line from its start each time, so kerning between its letters
                // counts. At 6 units per letter and a width of 33, "ab cdef" stops before the "e"
                // with lastBreak at 2, giving "ab" and "cdef".
                while (end < cps.size() &&
                       LineWidth(Encode(cps, lineStart, end + 1), fontSize) <= maxWidth) {
                    if (cps[end] == ' ')
                        lastBreak = end;
                    ++end;
                }
                if (end == cps.size()) {
                    lines.push_back(Encode(cps, lineStart, end));
                    break;
                }
                // The character that did not fit is itself a space, so everything before it makes
                // a full line.
                if (cps[end] == ' ') {
                    lastBreak = end;
                }
                size_t next;
                if (lastBreak != std::string::npos && lastBreak > lineStart) {
                    lines.push_back(Encode(cps, lineStart, lastBreak));
                    next = lastBreak + 1;
                } else {
                    // Takes at least one letter even when none fits; otherwise the loop would
                    // never advance.
                    const size_t cut = std::max(end, lineStart + 1);
                    lines.push_back(Encode(cps, lineStart, cut));
                    next = cut;
                }
                // Spaces at the break are dropped, so a wrapped line does not begin with one.
                while (next < cps.size() && cps[next] == ' ')
                    ++next;
                lineStart = next;
            }
        }
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

// The width is that of the widest line, not maxWidth. Empty text still has the height of one line.
Vector2 Font::Measure(std::string_view text, float fontSize, float maxWidth,
                      const TextLayoutOptions& options) {
    const std::vector<std::string> lines = BreakLines(text, fontSize, maxWidth, options.wrap);
    float w = 0;
    for (const std::string& l : lines)
        w = std::max(w, LineWidth(l, fontSize));
    return {w, float(lines.size()) * LineHeight(fontSize) * options.lineSpacing};
}

float Font::FitSize(std::string_view text, const Vector2& box, float minSize, float maxSize,
                    const TextLayoutOptions& options) {
    // A minimum above the maximum is pulled down to it, so the maximum wins.
    const float hi0 = std::max(maxSize, 0.0f);
    const float lo0 = std::min(std::max(minSize, 0.0f), hi0);
    // Absorbs rounding, so that a box measured from this same text still counts as fitting.
    const float eps = 1e-3f;
    auto fits = [&](float s) {
        const Vector2 m = Measure(text, s, options.wrap ? box.x : 0, options);
        return m.x <= box.x + eps && m.y <= box.y + eps;
    };
    if (fits(hi0))
        return hi0;
    if (!fits(lo0))
        return lo0;
    // From here lo fits and hi does not, and each step keeps it so; returning lo therefore gives a
    // size that was tried and fits. A range of 64 takes 13 halvings, each measuring the whole text
    // again.
    float lo = lo0, hi = hi0;
    while (hi - lo > 0.01f) {
        const float mid = (lo + hi) * 0.5f;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, float fontSize, const Vector2& size,
                                    TextAnchor alignment, const TextLayoutOptions& options) {
    std::vector<GlyphQuad> quads;
    if (!info_ || fontSize <= 0)
        return quads;
    const std::vector<std::string> lines = BreakLines(text, fontSize, size.x, options.wrap);
    const float k = fontSize / kBakeSize;
    const float lineH = LineHeight(fontSize) * options.lineSpacing;
    const float blockH = float(lines.size()) * lineH;
    // Relies on the enum listing its values row by row, three to a row: MiddleRight is 5, so
    // column 2 and row 1.
    const int col = int(alignment) % 3, row = int(alignment) / 3;
    // The top edge of the block, with y up. For a box 100 high and a block of 40 it is 100 for
    // upper, 70 for middle and 40 for lower.
    const float top = row == 0 ? size.y : row == 1 ? (size.y + blockH) * 0.5f : blockH;
    // The line's own leading is split above and below it.
    const float lead = (lineH - (ascent_ - descent_) * k) * 0.5f;
    for (size_t li = 0; li < lines.size(); ++li) {
        const float width = LineWidth(lines[li], fontSize);
        float pen = col == 0 ? 0 : col == 1 ? (size.x - width) * 0.5f : size.x - width;
        const float baseline = top - float(li) * lineH - lead - ascent_ * k;
        const std::vector<uint32_t> cps = Decode(lines[li]);
        for (size_t i = 0; i < cps.size(); ++i) {
            const Glyph& g = GetGlyph(cps[i]);
            if (g.size.x > 0) {
                GlyphQuad q;
                q.position = {pen + g.offset.x * k, baseline + g.offset.y * k};
                q.size = g.size * k;
                const Vector2 atlasSize{float(atlasWidth_), float(atlasHeight_)};
                // The atlas stores rows downwards, so the quad's lower edge is the bitmap's last
                // row, which has the larger v.
                q.uvMin = Vector2{g.atlasPos.x, g.atlasPos.y + g.size.y} / atlasSize;
                q.uvMax = Vector2{g.atlasPos.x + g.size.x, g.atlasPos.y} / atlasSize;
                quads.push_back(q);
            }
            pen += g.advance * k;
            if (i + 1 < cps.size()) {
                // Caches the next glyph, without which Kerning would return zero and the pen would
                // drift from LineWidth.
                GetGlyph(cps[i + 1]);
                pen += Kerning(cps[i], cps[i + 1]) * k;
            }
        }
    }
    return quads;
}

}  // namespace orbit
