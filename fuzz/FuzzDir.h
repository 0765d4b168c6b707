#pragma once
// A scratch folder for the targets that need files, in memory where the system offers it (each
// run writes thousands of them), removed when the fuzzer exits.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace orbit::fuzz {

inline const std::filesystem::path& ScratchDir() {
    // Never destroyed: static objects are gone before the exit handler below runs, and a
    // destroyed path would leave the folder behind.
    static const std::filesystem::path* const dir = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "orbit-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            abort();
        atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchDir(), ignored);
        });
        return new std::filesystem::path(pattern);
    }();
    return *dir;
}

// Empties the scratch folder for the next input.
inline void ClearScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDir(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace orbit::fuzz
