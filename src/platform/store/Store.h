#pragma once
// The process-wide settings store. Until the app installs its file-backed store, an in-memory one
// serves, so code and tests that never install one still run. Fetch it at each use: Install
// replaces the object behind earlier references.

#include <memory>

#include "platform/store/SettingsStore.h"

namespace orbit {

class Store {
public:
    static SettingsStore& Current();
    // Makes `store` the current one; null installs a fresh, empty in-memory store.
    static void Install(std::unique_ptr<SettingsStore> store);
};

}  // namespace orbit
