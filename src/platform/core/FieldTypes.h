/*
 * Reduces each supported C++ type to a table of plain function pointers, so that visitors can
 * handle a field as an untyped address. FieldTypeOf builds that table once per type from
 * FieldTraits, whose specialisations do the typed work and lean on the parse and format functions
 * declared near the top. Loading goes through fromJson or fromText, which return false on bad
 * input. Cloning needs two steps in order, copy and then remap, because a copied reference still
 * points into the original hierarchy until remap replaces it.
 */
#pragma once
// The value types a field list can hold: how each reads and writes JSON and text, copies, and
// remaps its references into a copied hierarchy (FieldType, built from FieldTraits<T>).
//
// Sections: enum names, text form of values, FieldType and its traits.

#include <array>
#include <charconv>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace orbit {

using Json = nlohmann::json;

// JSON text read and written in one place: the parser and the printer are large templates, and
// every source with a list or JSON field would otherwise compile its own copy of both. ParseJson
// throws what Json::parse throws on bad text (a Json::exception).
Json ParseJson(std::string_view text);
std::string JsonText(const Json& j);

// ---- Enum names -------------------------------------------------------------------------
// Specialise with ORBIT_ENUM_NAMES so that an enumeration reads and prints by name.
template <class E>
struct EnumNames {
    // Without names an enumeration prints as its number and is read from a number.
    static constexpr bool defined = false;
};

// Names are found by index, so list them in enumerator order, starting at 0 and without gaps. The
// macro writes a specialisation qualified with orbit::, so use it at global scope, after the
// enumeration is declared. The initializer_list only counts the arguments for the array's size.
#define ORBIT_ENUM_NAMES(Type, ...)                                                         \
    template <>                                                                             \
    struct orbit::EnumNames<Type> {                                                         \
        static constexpr bool defined = true;                                               \
        static constexpr std::array<const char*,                                            \
                                    std::initializer_list<const char*>{__VA_ARGS__}.size()> \
            names{__VA_ARGS__};                                                             \
    }

// ---- Text form --------------------------------------------------------------------------
// Numbers in their shortest exact decimal form, vectors as (x, y, z), booleans true/false.
std::string FormatFloat(double value);
std::string FormatFloat(float value);
std::string FormatVector(const float* v, int n);
bool ParseFloatText(std::string_view text, float& out);
bool ParseIntText(std::string_view text, int& out);
bool ParseBoolText(std::string_view text, bool& out);
bool ParseVectorText(std::string_view text, float* out, int n);

// Resolves an object path ("Canvas/LevelText") for references read from text or JSON: the
// object itself when `accept` takes it, else its first component that `accept` takes.
using ObjectFilter = std::function<bool(Object*)>;
Object* ResolveObjectPath(const std::string& path, const ObjectFilter& accept);
// While data is applied to an object, "./child/path" resolves below it.
void SetObjectPathBase(Object* base);
Object* GetObjectPathBase();
// The path of a game object, or "path:Type" for a component.
std::string DescribeObject(const Object* o);

// Maps an object of the original hierarchy to its copy (or returns it unchanged).
using RemapFn = std::function<Object*(Object*)>;

// ---- Field types ------------------------------------------------------------------------
struct FieldType {
    const char* name;
    // These functions cast without a check, so the address passed must be that of a value of
    // exactly the type the table was built for.
    Json (*toJson)(const void* value);
    bool (*fromJson)(void* value, const Json& j, std::string& error);
    std::string (*toText)(const void* value);
    bool (*fromText)(void* value, std::string_view text, std::string& error);
    // Plain assignment, so dst must already be a constructed value.
    void (*copy)(void* dst, const void* src);
    void (*remap)(void* value, const RemapFn& fn);  // null for types without references
};

// Left undefined, so a field of an unsupported type fails to compile instead of failing at run
// time. The second parameter exists for the enable_if of the enumeration case below.
template <class T, class = void>
struct FieldTraits;

namespace detail {
template <class T>
bool JsonInto(T& v, const Json& j, std::string& error) {
    // The conversion finishes before the assignment, so a value of the wrong kind leaves v as it
    // was and its exception becomes the error text.
    try {
        v = j.get<T>();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

template <>
struct FieldTraits<int> {
    static constexpr const char* name = "int";
    static Json ToJson(const int& v) { return v; }
    // The JSON library converts between kinds of number, so 2.7 is read as 2, while a string is
    // refused.
    static bool FromJson(int& v, const Json& j, std::string& e) {
        return detail::JsonInto(v, j, e);
    }
    static std::string ToText(const int& v) { return std::to_string(v); }
    static bool FromText(int& v, std::string_view t, std::string&) { return ParseIntText(t, v); }
};

template <>
struct FieldTraits<float> {
    static constexpr const char* name = "float";
    static Json ToJson(const float& v) { return v; }
    static bool FromJson(float& v, const Json& j, std::string& e) {
        return detail::JsonInto(v, j, e);
    }
    static std::string ToText(const float& v) { return FormatFloat(v); }
    static bool FromText(float& v, std::string_view t, std::string&) {
        return ParseFloatText(t, v);
    }
};

template <>
struct FieldTraits<bool> {
    static constexpr const char* name = "bool";
    static Json ToJson(const bool& v) { return v; }
    static bool FromJson(bool& v, const Json& j, std::string& e) {
        return detail::JsonInto(v, j, e);
    }
    static std::string ToText(const bool& v) { return v ? "true" : "false"; }
    static bool FromText(bool& v, std::string_view t, std::string&) { return ParseBoolText(t, v); }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* name = "string";
    static Json ToJson(const std::string& v) { return v; }
    static bool FromJson(std::string& v, const Json& j, std::string& e) {
        return detail::JsonInto(v, j, e);
    }
    static std::string ToText(const std::string& v) { return v; }
    static bool FromText(std::string& v, std::string_view t, std::string&) {
        v = std::string(t);
        return true;
    }
};

// N may be at most 4, the size of the buffer in FromText. V needs operator[] and N floats in a row
// from v[0], because ToText hands their address to FormatVector.
template <class V, int N>
struct VectorFieldTraits {
    static Json ToJson(const V& v) {
        Json j = Json::array();
        for (int i = 0; i < N; ++i)
            j.push_back(v[i]);
        return j;
    }
    static bool FromJson(V& v, const Json& j, std::string& e) {
        // The length and each element are checked before the first write, so a bad array never
        // leaves v half changed: for a Vector3, both [1, 2] and [1, "a", 3] are refused whole.
        if (!j.is_array() || int(j.size()) != N ||
            !std::all_of(j.begin(), j.end(), [](auto& x) { return x.is_number(); })) {
            e = "expected an array of " + std::to_string(N) + " numbers";
            return false;
        }
        for (int i = 0; i < N; ++i)
            v[i] = j[i].template get<float>();
        return true;
    }
    static std::string ToText(const V& v) { return FormatVector(&v[0], N); }
    static bool FromText(V& v, std::string_view t, std::string& e) {
        // Parsed into a buffer first, so text that fails part way leaves v untouched.
        float tmp[4];
        if (!ParseVectorText(t, tmp, N)) {
            e = "expected " + std::to_string(N) + " numbers like (1, 2, 3)";
            return false;
        }
        for (int i = 0; i < N; ++i)
            v[i] = tmp[i];
        return true;
    }
};
template <>
struct FieldTraits<Vector2> : VectorFieldTraits<Vector2, 2> {
    static constexpr const char* name = "Vector2";
};
template <>
struct FieldTraits<Vector3> : VectorFieldTraits<Vector3, 3> {
    static constexpr const char* name = "Vector3";
};
template <>
struct FieldTraits<Vector4> : VectorFieldTraits<Vector4, 4> {
    static constexpr const char* name = "Vector4";
};

template <>
struct FieldTraits<Color> {
    static constexpr const char* name = "Color";
    static Json ToJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static bool FromJson(Color& c, const Json& j, std::string& e);
    // Reads four floats from the address of r, so r, g, b and a must stay adjacent and in that
    // order.
    static std::string ToText(const Color& c) { return FormatVector(&c.r, 4); }
    static bool FromText(Color& c, std::string_view t, std::string& e);
};

template <>
struct FieldTraits<Quaternion> {
    // Rotations read and print as Euler angles in degrees.
    static constexpr const char* name = "Rotation";
    static Json ToJson(const Quaternion& q);
    static bool FromJson(Quaternion& q, const Json& j, std::string& e);
    static std::string ToText(const Quaternion& q);
    static bool FromText(Quaternion& q, std::string_view t, std::string& e);
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* name = "enum";
    static std::string ToText(const E& v) {
        const int i = int(v);
        if constexpr (EnumNames<E>::defined) {
            // A value outside the names, such as 7 among 3 names, prints as its number instead of
            // reading past the array.
            if (i >= 0 && i < int(EnumNames<E>::names.size()))
                return EnumNames<E>::names[i];
        }
        return std::to_string(i);
    }
    static bool FromText(E& v, std::string_view t, std::string& e) {
        if constexpr (EnumNames<E>::defined) {
            // Names are tried first and must match exactly, case included. With the names Left and
            // Right, the text Right gives 1 and so does the text 1, which matches no name and is
            // parsed below; 2 is then refused by FromIndex.
            for (size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
                if (t == EnumNames<E>::names[i]) {
                    v = E(i);
                    return true;
                }
            }
        }
        int i = 0;
        if (!ParseIntText(t, i)) {
            e = "unknown value '" + std::string(t) + "'";
            return false;
        }
        return FromIndex(v, i, e);
    }
    // A named enumeration takes only the numbers of its names: any other would be a value no
    // switch over it handles.
    static bool FromIndex(E& v, int i, std::string& e) {
        if constexpr (EnumNames<E>::defined) {
            if (i < 0 || i >= int(EnumNames<E>::names.size())) {
                e = "value " + std::to_string(i) + " is out of range (0.." +
                    std::to_string(EnumNames<E>::names.size() - 1) + " or a name)";
                return false;
            }
        }
        v = E(i);
        return true;
    }
    // Written as a string in both cases: an enumeration without names gives "3" and not 3, which
    // FromJson reads back through FromText.
    static Json ToJson(const E& v) { return ToText(v); }
    static bool FromJson(E& v, const Json& j, std::string& e) {
        if (j.is_number_integer())
            return FromIndex(v, j.get<int>(), e);
        if (j.is_string())
            return FromText(v, j.get<std::string>(), e);
        e = "expected a name or a number";
        return false;
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr const char* name = "Ref";
    static Json ToJson(const Ref<T>& r) {
        return r ? Json(DescribeObject(r.get())) : Json(nullptr);
    }
    static bool FromJson(Ref<T>& r, const Json& j, std::string& e) {
        if (j.is_null()) {
            r = nullptr;
            return true;
        }
        if (!j.is_string()) {
            e = "expected an object path or null";
            return false;
        }
        return FromText(r, j.get<std::string>(), e);
    }
    static std::string ToText(const Ref<T>& r) { return r ? DescribeObject(r.get()) : "null"; }
    static bool FromText(Ref<T>& r, std::string_view t, std::string& e) {
        if (t == "null" || t.empty()) {
            r = nullptr;
            return true;
        }
        Object* o =
            ResolveObjectPath(std::string(t), [](Object* x) { return dynamic_cast<T*>(x); });
        // A path that does not resolve is a failure and keeps the old reference, unlike null,
        // which clears it.
        if (!o) {
            e = "no object '" + std::string(t) + "' of the wanted type";
            return false;
        }
        // Cannot fail here: the filter above accepted o by the same cast.
        r = dynamic_cast<T*>(o);
        return true;
    }
    static void Remap(Ref<T>& r, const RemapFn& fn) {
        // Objects outside the copied hierarchy come back from fn unchanged, so links to them
        // survive. A mapped object that is not a T leaves the reference empty.
        if (Object* o = r.object())
            r = dynamic_cast<T*>(fn(o));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* name = "List";
    static Json ToJson(const std::vector<T>& v) {
        Json j = Json::array();
        for (const T& x : v)
            j.push_back(FieldTraits<T>::ToJson(x));
        return j;
    }
    static bool FromJson(std::vector<T>& v, const Json& j, std::string& e) {
        if (!j.is_array()) {
            e = "expected an array";
            return false;
        }
        // Elements are read into a new list that is moved in only when all succeed, so an error
        // keeps the old list. The result replaces v; nothing is appended.
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldTraits<T>::FromJson(out[i], j[i], e)) {
                // Each level of nesting puts its index in front: in a list of lists, a bad value
                // in element 0 of list 1 reads [1]: [0]: and then the cause.
                e = "[" + std::to_string(i) + "]: " + e;
                return false;
            }
        }
        v = std::move(out);
        return true;
    }
    static std::string ToText(const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i)
                s += ", ";
            s += FieldTraits<T>::ToText(v[i]);
        }
        return s + "]";
    }
    static bool FromText(std::vector<T>& v, std::string_view t, std::string& e) {
        try {
            // Input is JSON, so strings and object paths need quotes, as in ["a", "b"]. ParseJson
            // throws on malformed text, while a wrong element comes back as false from FromJson.
            return FromJson(v, ParseJson(t), e);
        } catch (const std::exception& ex) {
            e = std::string("expected a JSON array: ") + ex.what();
            return false;
        }
    }
    // Exists only when the element type has a Remap of its own. That keeps the remap pointer null
    // for a list of int and also covers lists of lists of references, one level at a time.
    static void Remap(std::vector<T>& v, const RemapFn& fn) requires requires(T& x) {
        FieldTraits<T>::Remap(x, fn);
    }
    {
        for (T& x : v)
            FieldTraits<T>::Remap(x, fn);
    }
};

// Any other type that has to_json/from_json: JSON in files, JSON text in the console.
template <class T>
struct JsonFieldTraits {
    static constexpr const char* name = "Json";
    static Json ToJson(const T& v) { return Json(v); }
    static bool FromJson(T& v, const Json& j, std::string& e) { return detail::JsonInto(v, j, e); }
    static std::string ToText(const T& v) { return JsonText(Json(v)); }
    static bool FromText(T& v, std::string_view t, std::string& e) {
        try {
            return FromJson(v, ParseJson(t), e);
        } catch (const std::exception& ex) {
            e = ex.what();
            return false;
        }
    }
};

// One table per type, built on first use and kept until the program ends, so visitors may store
// its address, as FieldSlot and FoundField do. The lambdas capture nothing, which lets them
// convert to the plain pointers of FieldType; their order must follow its members.
template <class T>
const FieldType& FieldTypeOf() {
    using Tr = FieldTraits<T>;
    static const FieldType type{
        Tr::name,
        [](const void* v) { return Tr::ToJson(*static_cast<const T*>(v)); },
        [](void* v, const Json& j, std::string& e) {
            return Tr::FromJson(*static_cast<T*>(v), j, e);
        },
        [](const void* v) { return Tr::ToText(*static_cast<const T*>(v)); },
        [](void* v, std::string_view t, std::string& e) {
            return Tr::FromText(*static_cast<T*>(v), t, e);
        },
        [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); },
        []() -> void (*)(void*, const RemapFn&) {
            // The lambda around this is called at once and its branch is picked at compile time:
            // null for traits without Remap, so callers must test remap before calling it.
            if constexpr (requires(T & x, const RemapFn& f) { Tr::Remap(x, f); }) {
                return [](void* v, const RemapFn& f) { Tr::Remap(*static_cast<T*>(v), f); };
            } else {
                return nullptr;
            }
        }()};
    return type;
}

}  // namespace orbit
