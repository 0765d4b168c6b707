#pragma once
// Linked programs kept on disk as the driver's own binaries, so that a later start makes them
// with glProgramBinary and never starts the GLSL compiler: on Mesa the compiler's first use
// alone keeps about 8 MB of heap for the life of the process, and compiling is most of the
// shader time before the first frame.
//
// One file holds every entry, each keyed by the driver that made it (its vendor, renderer and
// version strings) and a hash of the program's full source as compiled, so a new driver or a
// changed shader misses and is compiled. The file is outside input: its header, every length
// and a checksum are checked before anything in it is used, and a bad, short or foreign file is
// ignored with one warning and rewritten. The stored binary format is handed back as it is; a
// driver that does not take it says so through the link status. The file is replaced through a
// temporary file renamed over it, so a crash mid-write leaves the old file or the new, never a
// mix; a file that cannot be written costs a warning and nothing else.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbit {

class ProgramBinaryCache {
public:
    static constexpr const char* kFileName = "programs.bin";
    // Bounds of what is read; anything past them is not a file this game wrote.
    static constexpr size_t kMaxEntries = 32;
    static constexpr size_t kMaxDriverBytes = 1024;
    static constexpr size_t kMaxBinaryBytes = 4 << 20;
    static constexpr size_t kMaxFileBytes = 16 << 20;

    struct Binary {
        uint32_t format = 0;
        std::vector<uint8_t> bytes;
    };

    // The cache at `path` for the current context's driver; nullptr when `path` is empty or the
    // driver offers no binary format (WebGL 2, a GL without program binaries).
    static std::unique_ptr<ProgramBinaryCache> ForCurrentContext(const std::filesystem::path& path,
                                                                 bool es);
    // Reads the file at `path` (a missing one is an empty cache) for the driver named `driver`.
    ProgramBinaryCache(std::filesystem::path path, std::string driver);

    // FNV-1a over both stages' full text, version lines included.
    static uint64_t HashSource(std::string_view vertex, std::string_view fragment);

    // This driver's binary of the source with `sourceHash`, or nullptr.
    const Binary* Find(uint64_t sourceHash);
    // Keeps `binary` for the source, in place of an entry the driver refused.
    void Put(uint64_t sourceHash, Binary binary);
    // Rewrites the file when something was put since it was read. Kept are the entries found or
    // put in this run and other drivers' entries (a desktop alternates GL and GLES), up to
    // kMaxEntries; this driver's entries for sources no longer built go. False, with a warning,
    // when the file cannot be written.
    bool Save();

private:
    struct Entry {
        std::string driver;
        uint64_t sourceHash = 0;
        Binary binary;
        bool used = false;
    };
    bool Read(std::string& problem);
    std::vector<uint8_t> Serialise() const;

    std::filesystem::path path_;
    std::string driver_;
    std::vector<Entry> entries_;
    bool changed_ = false;
};

}  // namespace orbit
