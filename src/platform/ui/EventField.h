#pragma once
// An Event as a scene-set field: its persistent calls (target component, handler name, text
// arguments) load from JSON, copy with clones (targets inside the copy are remapped to the copy)
// and print in the console. Code listeners are not part of the field: loading replaces the whole
// event, and a clone starts without the original's code listeners (they would call into the
// original).
//
// JSON: [{"target": "Canvas/Panel:GameUi", "method": "NextLevelButton", "args": []}, ...]

#include "platform/core/Event.h"
#include "platform/core/Field.h"

namespace orbit {

template <>
struct FieldTraits<Event> {
    static constexpr const char* name = "Event";
    static Json ToJson(const Event& e);
    static bool FromJson(Event& e, const Json& j, std::string& error);
    static std::string ToText(const Event& e) { return JsonText(ToJson(e)); }
    static bool FromText(Event& e, std::string_view t, std::string& error);
    static void Remap(Event& e, const RemapFn& fn);
};

}  // namespace orbit
