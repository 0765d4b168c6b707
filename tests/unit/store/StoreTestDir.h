/*
 * Gives each store test a private directory under the system's temporary path and helpers to read
 * and write whole files as raw bytes. Stores must be closed before the directory object goes.
 */
#pragma once
// A fresh directory per test for store files, removed afterwards.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orbit::test {

class StoreTestDir {
public:
    StoreTestDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbit-store-XXXXXX");
        // mkdtemp replaces the X's in place, so pattern then holds the real name. On failure path_
        // stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~StoreTestDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    StoreTestDir(const StoreTestDir&) = delete;
    StoreTestDir& operator=(const StoreTestDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace orbit::test
