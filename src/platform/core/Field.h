#pragma once
// Field lists. Each component names its scene-set fields once, in `fields(FieldVisitor&)`; the
// same list serves cloning (copy, then remap references into the copied hierarchy), loading
// scene and level data from JSON, and the console's get/set/help. A field may carry its meaning
// (FieldInfo). The value types are in FieldTypes.h, public handlers in MethodVisitor.h.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/MethodVisitor.h"

namespace orbit {

// What a tuning value means, for people: the console's `help PATH.FIELD` prints it, and the
// console's `set` refuses a number outside the range. Listed beside the field:
//   v("runSpeed", runSpeed, {.unit = "units/s", .min = 0, .max = 100, .description = "..."});
struct FieldInfo {
    const char* unit = "";
    float min = -std::numeric_limits<float>::infinity();
    float max = std::numeric_limits<float>::infinity();
    const char* description = "";

    bool HasRange() const { return std::isfinite(min) || std::isfinite(max); }
    // "0 to 1", "at least 0", "at most 5"; only for a field with a range.
    std::string RangeText() const;
    // "units/s, 0 to 100: what it does", leaving out what is not given.
    std::string Describe() const;
};

// ---- Visitors ---------------------------------------------------------------------------
// A property is a value reached through a getter and a setter (a transform's world position).
struct PropertyAccess {
    const FieldType* type;
    std::function<Json()> getJson;
    std::function<bool(const Json&, std::string&)> setJson;
    std::function<std::string()> getText;
    std::function<bool(std::string_view, std::string&)> setText;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(const char* name, T& value) {
        Visit(name, &value, FieldTypeOf<T>());
    }
    template <class T>
    void operator()(const char* name, T& value, const FieldInfo& info) {
        Visit(name, &value, FieldTypeOf<T>());
        Describe(name, info);
    }

    template <class T, class Get, class Set>
    void Property(const char* name, Get get, Set set) {
        // Four std::functions per property: built only for a visitor that takes this one.
        if (!WantsProperty(name))
            return;
        PropertyAccess p;
        p.type = &FieldTypeOf<T>();
        p.getJson = [get] { return FieldTraits<T>::ToJson(get()); };
        p.setJson = [set](const Json& j, std::string& e) {
            T v{};
            if (!FieldTraits<T>::FromJson(v, j, e))
                return false;
            set(v);
            return true;
        };
        p.getText = [get] { return FieldTraits<T>::ToText(get()); };
        p.setText = [set, get](std::string_view t, std::string& e) {
            T v = get();
            if (!FieldTraits<T>::FromText(v, t, e))
                return false;
            set(v);
            return true;
        };
        VisitProperty(name, p);
    }

    virtual void Visit(const char* name, void* value, const FieldType& type) = 0;
    // Properties are not copied by clones (they are derived); the console and loaders see them.
    virtual void VisitProperty(const char* /*name*/, const PropertyAccess& /*access*/) {}
    // False skips VisitProperty for the property `name`.
    virtual bool WantsProperty(const char* /*name*/) const { return true; }
    // Follows the Visit of a field listed with its meaning.
    virtual void Describe(const char* /*name*/, const FieldInfo& /*info*/) {}
};

// Collects the fields of one object in order (used by clone, loaders and the console).
struct FieldSlot {
    const char* name;
    void* value;
    const FieldType* type;
};

class FieldCollector : public FieldVisitor {
public:
    // A copy needs the fields alone; the console and the tests look at the properties too.
    explicit FieldCollector(bool withProperties = true) : withProperties_(withProperties) {}
    std::vector<FieldSlot> fields;
    std::vector<std::pair<const char*, PropertyAccess>> properties;
    bool WantsProperty(const char* /*name*/) const override { return withProperties_; }
    void Visit(const char* name, void* value, const FieldType& type) override {
        fields.push_back({name, value, &type});
    }
    void VisitProperty(const char* name, const PropertyAccess& access) override {
        properties.emplace_back(name, access);
    }

private:
    bool withProperties_;
};

}  // namespace orbit
