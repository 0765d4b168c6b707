// The console's store command: set, get, delete-all and dump the settings store.

#include "app/Console.h"
#include "platform/core/Field.h"
#include "platform/store/Store.h"

namespace orbit {
namespace {

// The type reported by TypeOfValue picks the std::get, which throws if the variant holds another
// alternative, so the two must agree. A new store type needs a case here and in Set.
std::string ValueText(const StoreValue& v) {
    switch (TypeOfValue(v)) {
        case StoreType::Int:
            return std::to_string(std::get<std::int32_t>(v));
        case StoreType::Float:
            return FormatFloat(std::get<float>(v));
        case StoreType::String:
            return std::get<std::string>(v);
    }
    return {};
}

// The failing returns use the comma operator: the message is assigned to `e` first, then false is
// the result.
bool Set(const ConsoleArgs& a, std::string& e) {
    if (a.size() < 5)
        return e = "usage: store set int|float|string KEY VALUE", false;
    const auto type = StoreTypeFromName(a[2]);
    if (!type)
        return e = "store set: the type must be int, float or string, not '" + a[2] + "'", false;
    const std::string& key = a[3];
    // Words are counted from the command's name: `store set int KEY 5` has five, with the value at
    // index 4. When there are more, the value comes from `rest` at that same index, so a value of
    // several words is accepted.
    const std::string value = a.size() == 5 ? a[4] : a.rest[4];
    SettingsStore& store = Store::Current();
    switch (*type) {
        case StoreType::Int: {
            int v = 0;
            // Parsing goes into a local and the store is written only after it succeeds, so a bad
            // value leaves the key as it was.
            if (!ParseIntText(value, v))
                return e = "store set int: '" + value + "' is not a 32-bit integer", false;
            store.SetInt(key, v);
            return true;
        }
        case StoreType::Float: {
            float v = 0;
            if (!ParseFloatText(value, v))
                return e = "store set float: '" + value + "' is not a number", false;
            store.SetFloat(key, v);
            return true;
        }
        case StoreType::String:
            store.SetString(key, value);
            return true;
    }
    return false;
}

const ConsoleCommandRegistrar kStore{
    {"store",
     "store set int|float|string KEY VALUE | store get KEY | store delete-all | store dump",
     "read and write the settings store", [](Console& c, const ConsoleArgs& a, std::string& e) {
         SettingsStore& store = Store::Current();
         const std::string sub = a.size() > 1 ? a[1] : "";
         // Handed over without a word count, since Set checks that itself and answers with its
         // own, shorter usage.
         if (sub == "set")
             return Set(a, e);
         if (sub == "get" && a.size() == 3) {
             const std::string& key = a[2];
             // A missing key is an answer, not a failure, so the command still succeeds.
             if (!store.TypeOf(key)) {
                 c.out() << key << " = (absent)\n";
                 return true;
             }
             // Looks through the entries for the key because an entry carries its value as a
             // StoreValue, which ValueText can print whatever its type.
             for (const StoreEntry& entry : store.Entries()) {
                 if (entry.key == key)
                     c.out() << key << " = " << ValueText(entry.value) << "\n";
             }
             return true;
         }
         // The exact count guards the deletion: `store delete-all KEY` falls through to the usage
         // message and deletes nothing.
         if (sub == "delete-all" && a.size() == 2) {
             store.DeleteAll();
             return true;
         }
         if (sub == "dump" && a.size() == 2) {
             for (const StoreEntry& entry : store.Entries()) {
                 c.out() << entry.key << " = " << ValueText(entry.value) << " ("
                         << StoreTypeName(TypeOfValue(entry.value)) << ")\n";
             }
             return true;
         }
         // Reached with no subcommand, an unknown one, or a known one other than `set` with the
         // wrong number of words.
         e = "usage: store set int|float|string KEY VALUE | store get KEY | store delete-all | "
             "store dump";
         return false;
     }}};

}  // namespace
}  // namespace orbit
