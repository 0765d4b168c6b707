/*
 * Gives read access to a whole file through a memory mapping, or through a copy in read_ when
 * there is none. At most one of the two holds bytes: Open and move assignment both start with
 * Release, which unmaps and clears what was held.
 */
#include "platform/core/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#endif

namespace orbit {

FileBytes::~FileBytes() {
    Release();
}

// The exchange empties the source, so its destructor does not unmap the pages taken here.
FileBytes::FileBytes(FileBytes&& other) noexcept
    : mapped_(std::exchange(other.mapped_, nullptr)),
      mappedSize_(std::exchange(other.mappedSize_, 0)),
      read_(std::move(other.read_)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        Release();
        mapped_ = std::exchange(other.mapped_, nullptr);
        mappedSize_ = std::exchange(other.mappedSize_, 0);
        read_ = std::move(other.read_);
    }
    return *this;
}

void FileBytes::Release() {
#ifndef __EMSCRIPTEN__
    if (mapped_)
        munmap(const_cast<uint8_t*>(mapped_), mappedSize_);
#endif
    mapped_ = nullptr;
    mappedSize_ = 0;
    read_.clear();
}

bool FileBytes::Open(const std::string& path) {
    Release();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    // mmap refuses a length of 0, so empty files stop here, as success with no bytes.
    if (!S_ISREG(st.st_mode) || st.st_size == 0) {
        ::close(fd);
        return true;
    }
    const auto size = size_t(st.st_size);
#ifndef __EMSCRIPTEN__
    void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapping != MAP_FAILED) {
        ::close(fd);
        mapped_ = static_cast<const uint8_t*>(mapping);
        mappedSize_ = size;
        return true;
    }
#endif
    read_.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, read_.data() + done, size - done);
        // 0 means the file ended before the size fstat gave; like an error, it fails the whole
        // read below.
        if (n <= 0)
            break;
        done += size_t(n);
    }
    ::close(fd);
    if (done != size) {
        read_.clear();
        return false;
    }
    return true;
}

}  // namespace orbit
