#pragma once
// A material: the shader, its colour, main texture with scale and offset, blending, and named
// colour and float properties ("_TintColor" of the sky; values above 1 are kept). Material is a
// shared handle, as materials are on a scene: every renderer given the same material draws with
// the same values, and a change shows on all of them. Clone() makes an independent copy;
// MeshRenderer::material() makes one per renderer on first use.
//
// A default-constructed Material is empty: reads give defaults, writes log once and do nothing,
// and renderers holding it skip drawing with a log line.

#include <map>
#include <memory>
#include <string>

#include "platform/core/Field.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace orbit {

// Lit: diffuse light from the scene's lights. Unlit: the colour as it is. Sky: a vertical
// gradient (_TopColor, _HorizonColor, _BottomColor) times _TintColor, drawn behind everything.
enum class ShaderKind { Lit, Unlit, Sky };
enum class BlendMode { Opaque, Alpha, Additive };

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::ShaderKind, "Lit", "Unlit", "Sky");
ORBIT_ENUM_NAMES(orbit::BlendMode, "Opaque", "Alpha", "Additive");

namespace orbit {

struct MaterialData {
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    Color color = Color::white();
    Color emission = Color::black();
    Texture mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
};

class Material {
public:
    Material() = default;
    static Material Create(ShaderKind shader = ShaderKind::Lit, const Color& color = Color::white(),
                           std::string name = "");
    static Material Create(MaterialData data);
    // A sky with a gradient from `bottom` through `horizon` to `top`, and _TintColor white.
    static Material Sky(const Color& top, const Color& horizon, const Color& bottom,
                        std::string name = "Sky");

    // Named materials, for scene data that refers to them by name.
    static void Register(const Material& material);
    static Material Find(const std::string& name);

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Material& o) const { return data_ == o.data_; }

    // An independent copy named "<name> (Instance)".
    Material Clone() const;

    const std::string& name() const;
    void SetName(std::string name);
    ShaderKind shader() const;
    void SetShader(ShaderKind shader);
    BlendMode blend() const;
    void SetBlend(BlendMode blend);

    Color color() const;
    void SetColor(const Color& color);
    // Added to the lit colour; makes a surface glow regardless of light.
    Color emission() const;
    void SetEmission(const Color& emission);
    Texture mainTexture() const;
    void SetMainTexture(const Texture& texture);
    Vector2 mainTextureScale() const;
    void SetMainTextureScale(const Vector2& scale);
    Vector2 mainTextureOffset() const;
    void SetMainTextureOffset(const Vector2& offset);

    // "_Color" is the main colour and "_EmissionColor" the emission; other names are free.
    bool HasProperty(const std::string& name) const;
    void SetColor(const std::string& name, const Color& color);
    // A colour never set reads as clear (0, 0, 0, 0).
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    const MaterialData* data() const { return data_.get(); }

private:
    bool Writable(const char* what) const;
    std::shared_ptr<MaterialData> data_;
};

template <>
struct FieldTraits<Material> {
    // A registered material reads and prints as its name; any other as an object:
    // {"name", "shader", "blend", "color", "emission", "mainTexture", "mainTextureScale",
    //  "mainTextureOffset", "colors": {"_TintColor": [r, g, b, a]}, "floats": {...}}.
    static constexpr const char* name = "Material";
    static Json ToJson(const Material& m);
    static bool FromJson(Material& m, const Json& j, std::string& e);
    static std::string ToText(const Material& m);
    static bool FromText(Material& m, std::string_view text, std::string& e);
};

}  // namespace orbit
