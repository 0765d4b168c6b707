#pragma once
// A texture: pixels on the CPU, uploaded by the renderer when first drawn and again after a
// change. Texture is a shared handle — copies draw the same pixels — and a default-constructed
// one is empty (drawn as plain white). Procedural builders make every texture the game needs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Field.h"
#include "platform/core/Math.h"

namespace orbit {

enum class TextureFormat { RGBA8, Alpha8 };
enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Bilinear, Point };

struct TextureData {
    std::string name;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Bilinear;
    std::vector<uint8_t> pixels;  // rows bottom to top, 4 or 1 bytes a pixel
    uint32_t version = 1;         // bumped by every change, so the renderer uploads again
};

class Texture {
public:
    Texture() = default;
    static Texture Create(int width, int height, TextureFormat format = TextureFormat::RGBA8,
                          std::string name = "");

    // ---- Builders (size in pixels; the pattern runs along v, bottom to top) --------------------
    static Texture Solid(const Color& color);
    // Chevrons pointing toward +v, `count` of them in one tile.
    static Texture Arrows(int size = 128, const Color& arrow = Color::white(),
                          const Color& background = Color::clear(), int count = 1);
    // `count` stripes across u (vertical stripes) or across v (horizontal).
    static Texture Stripes(int size = 64, int count = 4, const Color& a = Color::white(),
                           const Color& b = Color::black(), bool horizontal = false);
    // Smooth value noise between `a` and `b`, tiling seamlessly.
    static Texture Noise(int size = 128, float cells = 8, uint32_t seed = 1,
                         const Color& a = Color::black(), const Color& b = Color::white());
    // A soft round dot, white with alpha falling to 0 at the rim (particles).
    static Texture SoftDot(int size = 64);
    // One of the builders by name: "White", "Arrows", "Stripes", "Noise", "SoftDot"; or a texture
    // registered with Register. Empty when unknown.
    static Texture Find(const std::string& name);
    static void Register(const Texture& texture);

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Texture& o) const { return data_ == o.data_; }

    const std::string& name() const;
    int width() const;
    int height() const;
    TextureFormat format() const;
    TextureWrap wrap() const;
    void SetWrap(TextureWrap wrap);
    TextureFilter filter() const;
    void SetFilter(TextureFilter filter);

    // Pixels outside the texture read as clear and are not written.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    // Replaces every pixel: width × height × (4 or 1) bytes, rows bottom to top.
    void SetPixels(std::vector<uint8_t> pixels);

    const TextureData* data() const { return data_.get(); }
    std::weak_ptr<const TextureData> weak() const { return data_; }

private:
    std::shared_ptr<TextureData> data_;
};

template <>
struct FieldTraits<Texture> {
    // A texture reads and prints as its builder or registered name.
    static constexpr const char* name = "Texture";
    static Json ToJson(const Texture& t);
    static bool FromJson(Texture& t, const Json& j, std::string& e);
    static std::string ToText(const Texture& t);
    static bool FromText(Texture& t, std::string_view text, std::string& e);
};

}  // namespace orbit
