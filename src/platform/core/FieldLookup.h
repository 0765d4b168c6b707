#pragma once
// Finds one field or property of anything with a field list (a component, a game object) by
// its name, the one lookup behind scene data, track data and the console's get and set.

#include <optional>
#include <string_view>

#include "platform/core/Field.h"

namespace orbit {

// What FindField found: a plain field (value and type) or a property (its accessors).
struct FoundField {
    void* value = nullptr;
    const FieldType* type = nullptr;
    std::optional<PropertyAccess> property;
    std::optional<FieldInfo> info;  // when the field was listed with its meaning

    explicit operator bool() const { return type || property; }
    bool SetJson(const Json& json, std::string& error) const;
    bool SetText(std::string_view text, std::string& error) const;
    std::string Text() const;
    // The value as a number, for the range check; empty for a field that is not a number.
    std::optional<float> Number() const;
};

class FieldFinder : public FieldVisitor {
public:
    explicit FieldFinder(std::string_view name) : name_(name) {}
    void Visit(const char* name, void* value, const FieldType& type) override;
    void VisitProperty(const char* name, const PropertyAccess& access) override;
    bool WantsProperty(const char* name) const override;
    void Describe(const char* name, const FieldInfo& info) override;
    FoundField found;

private:
    std::string_view name_;
};

// The first member of `host` named `name`; empty when it has none.
template <class Host>
FoundField FindField(Host& host, std::string_view name) {
    FieldFinder finder(name);
    host.fields(finder);
    return std::move(finder.found);
}

}  // namespace orbit
