/*
 * Builds procedural images on the CPU, keeps named ones in a registry and reads and writes them
 * through shared handles. A builder calls Create() for a zeroed block, then fills it pixel by
 * pixel or with one SetPixels() call. Find() looks in the registry first and builds a known name
 * on its first request. The field traits store a texture as its name alone and read it back
 * through Find(). Changes to pixels, wrap or filter raise the shared version, which all copies of
 * a handle see.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/core/Log.h"

namespace orbit {
namespace {

// Made on the first call, so it is ready even if another static initialiser asks for a texture.
std::map<std::string, Texture>& Registry() {
    static std::map<std::string, Texture> registry;
    return registry;
}

uint8_t ToByte(float f) {
    // Rounds to the nearest byte, halves upward: 0.5 gives 127.5, stored as 128. Clamping first
    // keeps the cast in range.
    return uint8_t(std::lround(Mathf::Clamp01(f) * 255.0f));
}

int BytesPerPixel(TextureFormat f) {
    return f == TextureFormat::RGBA8 ? 4 : 1;
}

// Lattice noise with a smooth blend, wrapped every `period` cells so the texture tiles.
float LatticeValue(int x, int y, int period, uint32_t seed) {
    // % keeps the sign in C++, so a second wrap is needed: for period 8, -1 gives -1, then 7,
    // which is the last cell.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // Unsigned arithmetic wraps on overflow by definition, so a cell and seed give the same value
    // on every run.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits scaled to 0..1, both ends included.
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float SmoothNoise(float x, float y, int period, uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    // Eases the blend so its slope is zero at the lattice points and no creases show between
    // cells: 0.25 becomes 0.0625 * 2.5 = 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = LatticeValue(x0, y0, period, seed), b = LatticeValue(x0 + 1, y0, period, seed);
    const float c = LatticeValue(x0, y0 + 1, period, seed);
    const float d = LatticeValue(x0 + 1, y0 + 1, period, seed);
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, fx), Mathf::LerpUnclamped(c, d, fx), fy);
}

}  // namespace

Texture Texture::Create(int width, int height, TextureFormat format, std::string name) {
    Texture t;
    t.data_ = std::make_shared<TextureData>();
    t.data_->name = std::move(name);
    // A size of zero or less becomes 1, so a created texture has at least one pixel.
    t.data_->width = std::max(1, width);
    t.data_->height = std::max(1, height);
    t.data_->format = format;
    // Zero bytes read back as transparent black in RGBA8 and as clear white in Alpha8.
    t.data_->pixels.assign(size_t(t.data_->width) * t.data_->height * BytesPerPixel(format), 0);
    return t;
}

Texture Texture::Solid(const Color& color) {
    Texture t = Create(1, 1, TextureFormat::RGBA8, "Solid");
    t.SetPixel(0, 0, color);
    return t;
}

Texture Texture::Arrows(int size, const Color& arrow, const Color& background, int count) {
    Texture t = Create(size, size, TextureFormat::RGBA8, "Arrows");
    count = std::max(1, count);
    const float rows = float(count);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size;
            // Pixel centres, repeated `count` times: at size 128 and count 2, row 64 gives 1.008,
            // which wraps to 0.008 and starts the second chevron.
            const float v = std::fmod((y + 0.5f) / size * rows, 1.0f);
            // A chevron: a band whose height follows the distance from the centre line.
            const float apex = 0.75f - std::abs(u - 0.5f) * 0.9f;
            // The tip is at v = 0.75 on the centre line and the band reaches 0.22 below it. At the
            // side limit of 0.42 the top has dropped to about 0.37, so the band stays inside its
            // tile.
            const float d = apex - v;
            const bool inside = d >= 0 && d <= 0.22f && std::abs(u - 0.5f) < 0.42f;
            t.SetPixel(x, y, inside ? arrow : background);
        }
    }
    return t;
}

Texture Texture::Stripes(int size, int count, const Color& a, const Color& b, bool horizontal) {
    Texture t = Create(size, size, TextureFormat::RGBA8, "Stripes");
    count = std::max(1, count);
    // Two colours over and over: the bytes are written straight, not a colour at a time.
    const std::array<uint8_t, 4> bytes[2] = {{ToByte(a.r), ToByte(a.g), ToByte(a.b), ToByte(a.a)},
                                             {ToByte(b.r), ToByte(b.g), ToByte(b.b), ToByte(b.a)}};
    // Works on a copy, as data() is read-only; handing it back through SetPixels() raises the
    // version once instead of once a pixel.
    std::vector<uint8_t> pixels = t.data()->pixels;
    const size_t width = size_t(t.data()->width);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int along = horizontal ? y : x;
            // `count` pairs of stripes, multiplied before dividing to keep the integer precision:
            // at size 64 and count 4 a stripe is 8 pixels wide, so pixel 8 gives 64 / 64 = 1, the
            // second colour.
            const int stripe = along * count * 2 / size;
            const std::array<uint8_t, 4>& c = bytes[stripe % 2];
            std::copy(c.begin(), c.end(), pixels.begin() + std::ptrdiff_t((y * width + x) * 4));
        }
    }
    t.SetPixels(std::move(pixels));
    return t;
}

Texture Texture::Noise(int size, float cells, uint32_t seed, const Color& a, const Color& b) {
    Texture t = Create(size, size, TextureFormat::RGBA8, "Noise");
    // A whole number of cells is needed for the right and top edges to meet the left and bottom
    // ones.
    const int period = std::max(1, int(std::lround(cells)));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float fx = float(x) / size * period, fy = float(y) / size * period;
            // Two octaves: the second at twice the frequency keeps the tiling.
            const float n = SmoothNoise(fx, fy, period, seed) * 0.65f +
                            SmoothNoise(fx * 2, fy * 2, period * 2, seed + 1) * 0.35f;
            t.SetPixel(x, y, Mathf::Lerp(a, b, n));
        }
    }
    return t;
}

Texture Texture::SoftDot(int size) {
    Texture t = Create(size, size, TextureFormat::RGBA8, "SoftDot");
    t.SetWrap(TextureWrap::Clamp);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float alpha = Mathf::Clamp01(1 - r);
            // Corners lie beyond radius 1 and were clamped to 0. The same easing as in the noise
            // flattens both the centre and the rim; halfway out, alpha is 0.25 * 2 = 0.5.
            t.SetPixel(x, y, {1, 1, 1, alpha * alpha * (3 - 2 * alpha)});
        }
    }
    return t;
}

Texture Texture::Find(const std::string& name) {
    auto& registry = Registry();
    // The registry wins over the builders, so a texture registered as "White" is returned in place
    // of the built-in one. The handle shares its pixels with every other user of that name.
    if (auto it = registry.find(name); it != registry.end())
        return it->second;
    Texture t;
    if (name == "White") {
        t = Solid(Color::white());
    } else if (name == "Arrows") {
        t = Arrows();
    } else if (name == "Stripes") {
        t = Stripes();
    } else if (name == "Noise") {
        t = Noise();
    } else if (name == "SoftDot") {
        t = SoftDot();
    } else {
        return {};
    }
    // Solid() names its result "Solid"; taking the requested name lets "White" be saved and found
    // again.
    t.data_->name = name;
    registry[name] = t;
    return t;
}

void Texture::Register(const Texture& texture) {
    if (!texture || texture.name().empty()) {
        Log::Error("Texture::Register: a texture needs a name to be registered");
        return;
    }
    // Replaces an earlier entry of that name; handles already given out keep the old pixels.
    Registry()[texture.name()] = texture;
}

const std::string& Texture::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}
int Texture::width() const {
    return data_ ? data_->width : 0;
}
int Texture::height() const {
    return data_ ? data_->height : 0;
}
TextureFormat Texture::format() const {
    return data_ ? data_->format : TextureFormat::RGBA8;
}
TextureWrap Texture::wrap() const {
    return data_ ? data_->wrap : TextureWrap::Repeat;
}
void Texture::SetWrap(TextureWrap wrap) {
    // Setting the same value again leaves the version alone, so it causes no new upload.
    if (data_ && data_->wrap != wrap) {
        data_->wrap = wrap;
        ++data_->version;
    }
}
TextureFilter Texture::filter() const {
    return data_ ? data_->filter : TextureFilter::Bilinear;
}
void Texture::SetFilter(TextureFilter filter) {
    if (data_ && data_->filter != filter) {
        data_->filter = filter;
        ++data_->version;
    }
}

Color Texture::GetPixel(int x, int y) const {
    if (!data_ || x < 0 || y < 0 || x >= data_->width || y >= data_->height)
        return Color::clear();
    // Widened to size_t before multiplying, so the index of a large texture does not overflow int.
    const size_t i = (size_t(y) * data_->width + x) * BytesPerPixel(data_->format);
    const auto& p = data_->pixels;
    if (data_->format == TextureFormat::Alpha8)
        return {1, 1, 1, p[i] / 255.0f};
    return {p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f, p[i + 3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (!data_ || x < 0 || y < 0 || x >= data_->width || y >= data_->height)
        return;
    const size_t i = (size_t(y) * data_->width + x) * BytesPerPixel(data_->format);
    auto& p = data_->pixels;
    if (data_->format == TextureFormat::Alpha8) {
        // A single-channel texture keeps only alpha; red, green and blue are dropped, and
        // GetPixel() reads them as white.
        p[i] = ToByte(c.a);
    } else {
        p[i] = ToByte(c.r);
        p[i + 1] = ToByte(c.g);
        p[i + 2] = ToByte(c.b);
        p[i + 3] = ToByte(c.a);
    }
    ++data_->version;
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
    if (!data_)
        return;
    const size_t want = size_t(data_->width) * data_->height * BytesPerPixel(data_->format);
    // A wrong size leaves the old pixels and version in place, so the buffer still matches the
    // width, height and format that GetPixel() indexes by.
    if (pixels.size() != want) {
        Log::Error("Texture::SetPixels: '" + data_->name + "' wants " + std::to_string(want) +
                   " bytes, got " + std::to_string(pixels.size()));
        return;
    }
    data_->pixels = std::move(pixels);
    ++data_->version;
}

// ---- Field traits -----------------------------------------------------------------------

Json FieldTraits<Texture>::ToJson(const Texture& t) {
    // Only the name is written, so a texture made with Create() loads again only if it was
    // registered under that name.
    return t ? Json(t.name()) : Json(nullptr);
}

bool FieldTraits<Texture>::FromJson(Texture& t, const Json& j, std::string& e) {
    if (j.is_null()) {
        t = {};
        return true;
    }
    if (!j.is_string()) {
        e = "expected a texture name or null";
        return false;
    }
    return FromText(t, j.get<std::string>(), e);
}

std::string FieldTraits<Texture>::ToText(const Texture& t) {
    return t ? t.name() : "null";
}

bool FieldTraits<Texture>::FromText(Texture& t, std::string_view text, std::string& e) {
    // Empty text counts as no texture, so an unnamed texture, which prints as "", reads back as an
    // empty handle.
    if (text == "null" || text.empty()) {
        t = {};
        return true;
    }
    Texture found = Texture::Find(std::string(text));
    // On failure `t` keeps its old value and only `e` is set.
    if (!found) {
        e = "no texture named '" + std::string(text) +
            "' (built in: White, Arrows, Stripes, Noise, SoftDot)";
        return false;
    }
    t = found;
    return true;
}

}  // namespace orbit
