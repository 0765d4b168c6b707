/*
 * Keeps the values behind material handles, a table of named materials, and the conversion of
 * materials to JSON or text and back. Setters go through Writable first, so an empty handle logs
 * and stays empty, while reads from one give fixed fallback values. The factories and Clone
 * allocate new data, plain copies share it, and equality compares the data's address. Saving asks
 * Find whether the name leads back to the same handle, then writes either that name or the full
 * fields. A name has to be registered before loading can resolve it.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"
#include "platform/render/RenderLog.h"

namespace orbit {
namespace {

// Built on first call, so code that registers during static initialisation finds a ready map. An
// entry holds a handle and so keeps its material alive.
std::map<std::string, Material>& Registry() {
    static std::map<std::string, Material> registry;
    return registry;
}

// Lives until the program ends because name() returns a reference into it for empty handles.
const MaterialData& Defaults() {
    static const MaterialData defaults;
    return defaults;
}

// A missing key counts as success and leaves `out` alone, so the defaults of MaterialData survive
// in partial objects. A bad value gets its key put before the error text, as in "color: ...".
template <class T>
bool ReadField(const Json& j, const char* key, T& out, std::string& e) {
    if (!j.contains(key))
        return true;
    if (!FieldTraits<T>::FromJson(out, j[key], e)) {
        e = std::string(key) + ": " + e;
        return false;
    }
    return true;
}

}  // namespace

Material Material::Create(ShaderKind shader, const Color& color, std::string name) {
    Material m;
    m.data_ = std::make_shared<MaterialData>();
    m.data_->shader = shader;
    m.data_->color = color;
    m.data_->name = std::move(name);
    return m;
}

Material Material::Create(MaterialData data) {
    Material m;
    m.data_ = std::make_shared<MaterialData>(std::move(data));
    return m;
}

Material Material::Sky(const Color& top, const Color& horizon, const Color& bottom,
                       std::string name) {
    Material m = Create(ShaderKind::Sky, Color::white(), std::move(name));
    m.SetColor("_TopColor", top);
    m.SetColor("_HorizonColor", horizon);
    m.SetColor("_BottomColor", bottom);
    m.SetColor("_TintColor", Color::white());
    return m;
}

// Stores the handle, not a copy, so later edits show through Find. A second material of the same
// name replaces the entry, while handles taken earlier keep the old data. The key is the name at
// this moment; SetName does not move the entry.
void Material::Register(const Material& material) {
    if (!material || material.name().empty()) {
        Log::Error("Material::Register: a material needs a name to be registered");
        return;
    }
    Registry()[material.name()] = material;
}

Material Material::Find(const std::string& name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    // Looking up with find rather than [] keeps unknown names from leaving empty entries in the
    // table.
    return it == registry.end() ? Material() : it->second;
}

// Copies the property maps too, so setting a colour or float on the clone leaves the source as it
// was. Cloning an empty material gives another empty one, and cloning a clone adds a second "
// (Instance)".
Material Material::Clone() const {
    Material m;
    if (data_) {
        m.data_ = std::make_shared<MaterialData>(*data_);
        m.data_->name = data_->name + " (Instance)";
    }
    return m;
}

// The gate for all setters: data_ may be dereferenced only after this returns true. `what` names
// the refused call in the log.
bool Material::Writable(const char* what) const {
    if (data_)
        return true;
    LogErrorOnce(std::string("Material: ") + what + " on an empty material (none was assigned)");
    return false;
}

const std::string& Material::name() const {
    return data_ ? data_->name : Defaults().name;
}
void Material::SetName(std::string name) {
    if (Writable("SetName"))
        data_->name = std::move(name);
}
ShaderKind Material::shader() const {
    return data_ ? data_->shader : Defaults().shader;
}
void Material::SetShader(ShaderKind shader) {
    if (Writable("SetShader"))
        data_->shader = shader;
}
BlendMode Material::blend() const {
    return data_ ? data_->blend : Defaults().blend;
}
void Material::SetBlend(BlendMode blend) {
    if (Writable("SetBlend"))
        data_->blend = blend;
}
Color Material::color() const {
    return data_ ? data_->color : Defaults().color;
}
void Material::SetColor(const Color& color) {
    if (Writable("SetColor"))
        data_->color = color;
}
Color Material::emission() const {
    return data_ ? data_->emission : Defaults().emission;
}
void Material::SetEmission(const Color& emission) {
    if (Writable("SetEmission"))
        data_->emission = emission;
}
Texture Material::mainTexture() const {
    return data_ ? data_->mainTexture : Texture();
}
void Material::SetMainTexture(const Texture& texture) {
    if (Writable("SetMainTexture"))
        data_->mainTexture = texture;
}
Vector2 Material::mainTextureScale() const {
    return data_ ? data_->mainTextureScale : Defaults().mainTextureScale;
}
void Material::SetMainTextureScale(const Vector2& scale) {
    if (Writable("SetMainTextureScale"))
        data_->mainTextureScale = scale;
}
Vector2 Material::mainTextureOffset() const {
    return data_ ? data_->mainTextureOffset : Defaults().mainTextureOffset;
}
void Material::SetMainTextureOffset(const Vector2& offset) {
    if (Writable("SetMainTextureOffset"))
        data_->mainTextureOffset = offset;
}

// The two built-in names exist on any material with data; other names exist once set. A hit in
// either map counts, so true does not say whether the value is a colour or a float.
bool Material::HasProperty(const std::string& name) const {
    if (!data_)
        return false;
    return name == "_Color" || name == "_EmissionColor" || data_->colors.count(name) ||
           data_->floats.count(name);
}

void Material::SetColor(const std::string& name, const Color& color) {
    if (!Writable("SetColor"))
        return;
    // The built-in names go to their own fields, so SetColor("_Color", c) and SetColor(c) change
    // the same value and color() sees both.
    if (name == "_Color") {
        data_->color = color;
    } else if (name == "_EmissionColor") {
        data_->emission = color;
    } else {
        data_->colors[name] = color;
    }
}

Color Material::GetColor(const std::string& name) const {
    if (!data_)
        return Color::clear();
    if (name == "_Color")
        return data_->color;
    if (name == "_EmissionColor")
        return data_->emission;
    // A read must not insert: an entry made here would turn HasProperty true for a colour nobody
    // set.
    auto it = data_->colors.find(name);
    return it == data_->colors.end() ? Color::clear() : it->second;
}

void Material::SetFloat(const std::string& name, float value) {
    if (Writable("SetFloat"))
        data_->floats[name] = value;
}

// An unset float and one set to 0 read the same; HasProperty tells them apart.
float Material::GetFloat(const std::string& name) const {
    if (!data_)
        return 0.0f;
    auto it = data_->floats.find(name);
    return it == data_->floats.end() ? 0.0f : it->second;
}

// ---- Field traits -----------------------------------------------------------------------

Json FieldTraits<Material>::ToJson(const Material& m) {
    if (!m)
        return nullptr;
    // The name alone is enough only if looking it up gives back this very handle. If another
    // material has since been registered as "Rock", the earlier "Rock" is written in full, since
    // its name would now load the other one.
    if (!m.name().empty() && Material::Find(m.name()) == m)
        return m.name();
    const MaterialData& d = *m.data();
    Json j = {{"name", d.name},
              {"shader", FieldTraits<ShaderKind>::ToJson(d.shader)},
              {"blend", FieldTraits<BlendMode>::ToJson(d.blend)},
              {"color", FieldTraits<Color>::ToJson(d.color)},
              {"emission", FieldTraits<Color>::ToJson(d.emission)},
              {"mainTexture", FieldTraits<Texture>::ToJson(d.mainTexture)},
              {"mainTextureScale", FieldTraits<Vector2>::ToJson(d.mainTextureScale)},
              {"mainTextureOffset", FieldTraits<Vector2>::ToJson(d.mainTextureOffset)}};
    // Starts as an object so that a material with no named colours writes {} and not null, which
    // FromJson would refuse.
    Json colors = Json::object();
    for (const auto& [k, c] : d.colors)
        colors[k] = FieldTraits<Color>::ToJson(c);
    j["colors"] = colors;
    j["floats"] = d.floats;
    return j;
}

// `m` is assigned only once everything has been read, so a failed load leaves it unchanged with
// the reason in `e`.
bool FieldTraits<Material>::FromJson(Material& m, const Json& j, std::string& e) {
    if (j.is_null()) {
        m = {};
        return true;
    }
    if (j.is_string()) {
        Material found = Material::Find(j.get<std::string>());
        if (!found) {
            e = "no material named '" + j.get<std::string>() + "'";
            return false;
        }
        // The result shares the registered material's data, so editing it changes that material
        // for all its holders.
        m = found;
        return true;
    }
    if (!j.is_object()) {
        e = "expected a material name, a material object or null";
        return false;
    }
    MaterialData d;
    if (!ReadField(j, "name", d.name, e) || !ReadField(j, "shader", d.shader, e) ||
        !ReadField(j, "blend", d.blend, e) || !ReadField(j, "color", d.color, e) ||
        !ReadField(j, "emission", d.emission, e) ||
        !ReadField(j, "mainTexture", d.mainTexture, e) ||
        !ReadField(j, "mainTextureScale", d.mainTextureScale, e) ||
        !ReadField(j, "mainTextureOffset", d.mainTextureOffset, e)) {
        return false;
    }
    if (j.contains("colors")) {
        if (!j["colors"].is_object()) {
            e = "colors: expected an object of name: [r, g, b, a]";
            return false;
        }
        for (const auto& [k, v] : j["colors"].items()) {
            // The [] adds the entry before its value is parsed. A failure does no harm, because
            // `d` is local and dropped on return.
            if (!FieldTraits<Color>::FromJson(d.colors[k], v, e)) {
                e = "colors." + k + ": " + e;
                return false;
            }
        }
    }
    if (j.contains("floats")) {
        if (!j["floats"].is_object()) {
            e = "floats: expected an object of name: number";
            return false;
        }
        for (const auto& [k, v] : j["floats"].items()) {
            // Whole numbers pass as well as fractions, so 2 is stored as 2.0.
            if (!v.is_number()) {
                e = "floats." + k + ": expected a number";
                return false;
            }
            d.floats[k] = v.get<float>();
        }
    }
    // Fresh data, so other handles sharing what `m` held before do not change. The name read from
    // the object does not register it.
    m = Material::Create(std::move(d));
    return true;
}

// A registered material comes out as its bare name without JSON quotes, the form FromText takes as
// a name.
std::string FieldTraits<Material>::ToText(const Material& m) {
    const Json j = ToJson(m);
    return j.is_string() ? j.get<std::string>() : JsonText(j);
}

bool FieldTraits<Material>::FromText(Material& m, std::string_view text, std::string& e) {
    // The empty test has to come before front(), which is undefined on an empty view.
    if (text == "null" || text.empty()) {
        m = {};
        return true;
    }
    // An opening brace is what marks JSON. Other text, leading spaces included, is taken whole as
    // a name and wrapped as a JSON string so that FromJson does the lookup.
    if (text.front() != '{')
        return FromJson(m, Json(std::string(text)), e);
    // Parse exceptions become a false return with a message, so callers have one way of failing to
    // handle.
    try {
        return FromJson(m, ParseJson(text), e);
    } catch (const std::exception& ex) {
        e = std::string("expected a material name or JSON object: ") + ex.what();
        return false;
    }
}

}  // namespace orbit
