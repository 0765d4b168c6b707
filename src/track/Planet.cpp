/*
 * Converts a planet shape to and from JSON; text is parsed and then takes the same path, and a
 * failure gives false with a message in e.
 */
#include "track/Planet.h"

using orbit::FieldTraits;
using orbit::GameObject;
using orbit::Json;
using orbit::Ref;

Json FieldTraits<Planet>::ToJson(const Planet& p) {
    return {{"ShapeParent", FieldTraits<Ref<GameObject>>::ToJson(p.ShapeParent)},
            {"ShapeParts", FieldTraits<std::vector<Ref<GameObject>>>::ToJson(p.ShapeParts)}};
}

bool FieldTraits<Planet>::FromJson(Planet& p, const Json& j, std::string& e) {
    if (!j.is_object()) {
        e = "expected { \"ShapeParent\": path, \"ShapeParts\": [path, ...] }";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key != "ShapeParent" && key != "ShapeParts") {
            e = "unknown field '" + key + "' of a planet shape";
            return false;
        }
    }
    // Read into a fresh value, so a failure leaves p unchanged. A missing key is allowed and
    // leaves that member empty, replacing what p held.
    Planet out;
    if (j.contains("ShapeParent") &&
        !FieldTraits<Ref<GameObject>>::FromJson(out.ShapeParent, j["ShapeParent"], e))
        return false;
    if (j.contains("ShapeParts") &&
        !FieldTraits<std::vector<Ref<GameObject>>>::FromJson(out.ShapeParts, j["ShapeParts"], e))
        return false;
    p = std::move(out);
    return true;
}

bool FieldTraits<Planet>::FromText(Planet& p, std::string_view t, std::string& e) {
    // An exception from parsing becomes an ordinary false result, with its text in e.
    try {
        return FromJson(p, ParseJson(t), e);
    } catch (const std::exception& ex) {
        e = ex.what();
        return false;
    }
}
