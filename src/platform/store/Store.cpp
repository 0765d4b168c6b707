/*
 * Keeps the one current store in a function-local static, so it exists from the first use, even
 * during another file's static initialisation.
 */
#include "platform/store/Store.h"

#include "platform/store/MemoryStore.h"

namespace orbit {
namespace {

std::unique_ptr<SettingsStore>& Slot() {
    static std::unique_ptr<SettingsStore> current = std::make_unique<MemoryStore>();
    return current;
}

}  // namespace

SettingsStore& Store::Current() {
    return *Slot();
}

void Store::Install(std::unique_ptr<SettingsStore> store) {
    Slot() = store ? std::move(store) : std::make_unique<MemoryStore>();
}

}  // namespace orbit
