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

bool FoundField::SetJson(const Json& json, std::string& error) const {
    return property ? property->setJson(json, error) : type->fromJson(value, json, error);
}

bool FoundField::SetText(std::string_view text, std::string& error) const {
    return property ? property->setText(text, error) : type->fromText(value, text, error);
}

std::string FoundField::Text() const {
    return property ? property->getText() : type->toText(value);
}

}  // namespace orbit
