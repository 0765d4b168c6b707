// Opening a damaged store file: whatever bytes lie at the store's path, the game gets a store
// it can read and write, and the bytes are either used or moved aside, never lost.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzDir.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (orbit::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const auto& dir = orbit::fuzz::ScratchDir();
    orbit::fuzz::ClearScratch();
    const auto path = dir / "settings.db";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        auto store = orbit::SqliteStore::OpenOrFallback(path);
        for (const orbit::StoreEntry& entry : store->Entries())
            store->HasKey(entry.key);
        store->SetInt("level", 7);
        if (store->GetInt("level") != 7)
            __builtin_trap();
    }
    orbit::Log::ClearCapture();
    return 0;
}
