/*
 * Keeps the first field or property with the wanted name, then reads and writes it, a property
 * through its accessors and a plain field through its type's functions. An empty result has
 * neither, so test it before those calls.
 */
#include "platform/core/FieldLookup.h"

namespace orbit {

void FieldFinder::Visit(const char* name, void* value, const FieldType& type) {
    if (!found && name_ == name) {
        found.value = value;
        found.type = &type;
    }
}

void FieldFinder::VisitProperty(const char* name, const PropertyAccess& access) {
    if (!found && name_ == name)
        found.property = access;
}

bool FieldFinder::WantsProperty(const char* name) const {
    // Refusing other names, and everything after a match, saves building accessors that would be
    // dropped.
    return !found && name_ == name;
}

void FieldFinder::Describe(const char* name, const FieldInfo& info) {
    if (found && !found.info && name_ == name)
        found.info = info;
}

bool FoundField::SetJson(const Json& json, std::string& error) const {
    return property ? property->setJson(json, error) : type->fromJson(value, json, error);
}

bool FoundField::SetText(std::string_view text, std::string& error) const {
    return property ? property->setText(text, error) : type->fromText(value, text, error);
}

std::optional<float> FoundField::Number() const {
    const Json j = property ? property->getJson() : type->toJson(value);
    if (!j.is_number())
        return std::nullopt;
    return j.get<float>();
}

std::string FoundField::Text() const {
    return property ? property->getText() : type->toText(value);
}

}  // namespace orbit
