#pragma once
// A file's bytes, read-only, for as long as the object lives. Natively the file is mapped: its
// pages come in as they are read and stay shared with the system's file cache, so a large file
// of which little is used (the font, whose glyph outlines are read one glyph at a time) costs
// only what is read. In the browser, and where a file cannot be mapped, it is read into memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orbit {

class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // False when the file cannot be opened or read. Anything that is not a regular file (a
    // folder) opens as no bytes.
    bool Open(const std::string& path);

    const uint8_t* data() const { return mapped_ ? mapped_ : read_.data(); }
    size_t size() const { return mapped_ ? mappedSize_ : read_.size(); }
    bool empty() const { return size() == 0; }

private:
    void Release();

    const uint8_t* mapped_ = nullptr;
    size_t mappedSize_ = 0;
    std::vector<uint8_t> read_;
};

}  // namespace orbit
