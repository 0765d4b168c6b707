/*
 * Reads a file of linked GL programs at construction, answers lookups from memory and writes the
 * file again in Save. HashSource makes the key that Find and Put take. Both mark the entries they
 * touch as used, and Serialise decides by those marks what to keep, so Save belongs after the
 * run's lookups. Save writes only when changed_ is set, by Put or by a file that could not be
 * accepted.
 */
#include "platform/render/ProgramBinaryCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/GL.h"
#include "platform/render/GlContext.h"

namespace orbit {
namespace {

// The header: magic, format version, entry count, then the checksum of every byte after it.
// An entry: driver length and text, source hash, binary format, binary length and bytes.
// Numbers are little-endian whatever the machine.
constexpr char kMagic[8] = {'O', 'R', 'B', 'P', 'R', 'O', 'G', '\n'};
constexpr uint32_t kVersion = 1;
// 8 + 4 + 4 + 8 = 24 bytes, with the checksum in the last 8. Read and Serialise both start the
// checksummed body here.
constexpr size_t kHeaderBytes = sizeof(kMagic) + 4 + 4 + 8;

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// Takes the hash so far and returns the new one, so several pieces can be chained into one hash.
uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * kFnvPrime;
    return hash;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// Reads numbers and byte runs front to back; every read is checked against what is left.
class Reader {
public:
    // Keeps a pointer into the caller's buffer and copies nothing, so what Bytes hands out is
    // valid only as long as that buffer.
    Reader(const uint8_t* data, size_t size) : p_(data), left_(size) {}
    bool U32(uint32_t& v) {
        uint64_t wide = 0;
        if (!Number(4, wide))
            return false;
        v = uint32_t(wide);
        return true;
    }
    bool U64(uint64_t& v) { return Number(8, v); }
    bool Bytes(size_t n, const uint8_t*& at) {
        // Comparing with the remaining count, not with a computed end pointer, means a huge length
        // cannot overflow. A refused read consumes nothing.
        if (n > left_)
            return false;
        at = p_;
        p_ += n;
        left_ -= n;
        return true;
    }
    size_t left() const { return left_; }

private:
    bool Number(size_t n, uint64_t& v) {
        const uint8_t* at = nullptr;
        if (!Bytes(n, at))
            return false;
        v = 0;
        for (size_t i = 0; i < n; ++i)
            v |= uint64_t(at[i]) << (8 * i);
        return true;
    }
    const uint8_t* p_;
    size_t left_;
};

std::string GlString(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "?";
}

}  // namespace

std::unique_ptr<ProgramBinaryCache> ProgramBinaryCache::ForCurrentContext(
    const std::filesystem::path& path, bool es) {
    if (path.empty())
        return nullptr;
    // Program binaries are core in GLES 3.0 and GL 4.1; a GL 3.3 driver may offer them as an
    // extension. WebGL 2 reports no format, and neither does a driver that cannot take them back.
    GLint major = 0, minor = 0;
    // A context that does not know these queries leaves the zeros in place, and the decision then
    // rests on `es` or the extension.
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const bool offered = es || major > 4 || (major == 4 && minor >= 1) ||
                         GlContext::HasExtension("GL_ARB_get_program_binary");
    if (!offered)
        return nullptr;
#ifndef __EMSCRIPTEN__
    // A driver that offers them yet did not give one of the calls: compiled every start.
    if (!glProgramBinary || !glGetProgramBinary || !glProgramParameteri)
        return nullptr;
#endif
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
        return nullptr;
    return std::make_unique<ProgramBinaryCache>(
        path, GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION));
}

ProgramBinaryCache::ProgramBinaryCache(std::filesystem::path path, std::string driver)
    : path_(std::move(path)), driver_(std::move(driver)) {
    std::string problem;
    // Read may have added some entries before it met a bad one. They are dropped too, so a file
    // counts whole or not at all.
    if (!Read(problem)) {
        entries_.clear();
        // Rewritten even if nothing new comes to it, so the warning is not repeated every start.
        changed_ = true;
        Log::Warning("render: the program cache '" + path_.string() + "' " + problem +
                     "; it is ignored, and rewritten once the programs are compiled");
    }
}

uint64_t ProgramBinaryCache::HashSource(std::string_view vertex, std::string_view fragment) {
    // The stages' lengths go in too, so text moved from one stage to the other changes the hash.
    const uint64_t lengths[2] = {vertex.size(), fragment.size()};
    uint64_t h = Fnv(kFnvOffset, lengths, sizeof(lengths));
    h = Fnv(h, vertex.data(), vertex.size());
    return Fnv(h, fragment.data(), fragment.size());
}

bool ProgramBinaryCache::Read(std::string& problem) {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec))
        return true;  // the first start
    const auto size = std::filesystem::file_size(path_, ec);
    if (ec) {
        problem = "cannot be read (" + ec.message() + ")";
        return false;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        problem = "is larger than any this game writes (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path_, std::ios::binary);
    std::vector<uint8_t> data(size);
    if (!in || !in.read(reinterpret_cast<char*>(data.data()), std::streamsize(size))) {
        problem = "cannot be read";
        return false;
    }
    Reader r(data.data(), data.size());
    const uint8_t* magic = nullptr;
    uint32_t version = 0, count = 0;
    uint64_t checksum = 0;
    if (!r.Bytes(sizeof(kMagic), magic) || !r.U32(version) || !r.U32(count) || !r.U64(checksum)) {
        problem = "is shorter than its header";
        return false;
    }
    if (std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) {
        problem = "is not a program cache";
        return false;
    }
    // Comes before the checksum, so a file of another layout is reported as that and not as
    // damaged.
    if (version != kVersion) {
        problem = "has layout " + std::to_string(version) + ", not " + std::to_string(kVersion);
        return false;
    }
    // The checksum covers only the bytes after the header, so the count needs its own bound. A
    // wrong count within the bound shows up as a bad entry or as bytes left over.
    if (count > kMaxEntries) {
        problem = "lists " + std::to_string(count) + " programs";
        return false;
    }
    // The header was read in full above, so the size is at least kHeaderBytes and the subtraction
    // cannot wrap.
    if (Fnv(kFnvOffset, data.data() + kHeaderBytes, data.size() - kHeaderBytes) != checksum) {
        problem = "is damaged or cut short (its checksum does not match)";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        uint32_t driverBytes = 0, binaryBytes = 0;
        const uint8_t* driver = nullptr;
        const uint8_t* binary = nullptr;
        // The order must match Serialise. Each length is held to its limit before Bytes uses it,
        // and && stops at the first failure, so later reads never run on a bad length. An empty
        // binary is refused.
        const bool ok = r.U32(driverBytes) && driverBytes <= kMaxDriverBytes &&
                        r.Bytes(driverBytes, driver) && r.U64(e.sourceHash) &&
                        r.U32(e.binary.format) && r.U32(binaryBytes) && binaryBytes > 0 &&
                        binaryBytes <= kMaxBinaryBytes && r.Bytes(binaryBytes, binary);
        if (!ok) {
            problem = "has a bad entry " + std::to_string(i + 1) + " of " + std::to_string(count);
            return false;
        }
        // Copies, because both pointers lead into `data`, which is gone when this method returns.
        e.driver.assign(reinterpret_cast<const char*>(driver), driverBytes);
        e.binary.bytes.assign(binary, binary + binaryBytes);
        entries_.push_back(std::move(e));
    }
    if (r.left() != 0) {
        problem = "has " + std::to_string(r.left()) + " bytes after its last program";
        return false;
    }
    return true;
}

// The pointer leads into entries_, and Put may replace the binary or move the vector's storage, so
// use it before the next Put.
const ProgramBinaryCache::Binary* ProgramBinaryCache::Find(uint64_t sourceHash) {
    for (Entry& e : entries_) {
        if (e.sourceHash == sourceHash && e.driver == driver_) {
            e.used = true;
            return &e.binary;
        }
    }
    return nullptr;
}

// Replaces the entry with the same driver and hash if there is one, so Find does not keep
// returning the older binary ahead of the new one.
void ProgramBinaryCache::Put(uint64_t sourceHash, Binary binary) {
    changed_ = true;
    for (Entry& e : entries_) {
        if (e.sourceHash == sourceHash && e.driver == driver_) {
            e.binary = std::move(binary);
            e.used = true;
            return;
        }
    }
    entries_.push_back({driver_, sourceHash, std::move(binary), true});
}

std::vector<uint8_t> ProgramBinaryCache::Serialise() const {
    // Used entries come first, so the cut at kMaxEntries falls on other drivers' entries before
    // them: 30 used and 5 foreign ones leave 30 and 2. Unused entries of this driver match neither
    // loop and drop out. The pointers hold because entries_ does not change here.
    std::vector<const Entry*> kept;
    for (const Entry& e : entries_) {
        if (e.used)
            kept.push_back(&e);
    }
    for (const Entry& e : entries_) {
        if (!e.used && e.driver != driver_)
            kept.push_back(&e);
    }
    if (kept.size() > kMaxEntries)
        kept.resize(kMaxEntries);
    std::vector<uint8_t> out(kMagic, kMagic + sizeof(kMagic));
    PutU32(out, kVersion);
    PutU32(out, uint32_t(kept.size()));
    PutU64(out, 0);  // the checksum, once the body is known
    for (const Entry* e : kept) {
        PutU32(out, uint32_t(e->driver.size()));
        out.insert(out.end(), e->driver.begin(), e->driver.end());
        PutU64(out, e->sourceHash);
        PutU32(out, e->binary.format);
        PutU32(out, uint32_t(e->binary.bytes.size()));
        out.insert(out.end(), e->binary.bytes.begin(), e->binary.bytes.end());
    }
    const uint64_t checksum = Fnv(kFnvOffset, out.data() + kHeaderBytes, out.size() - kHeaderBytes);
    // Fills the eight zero bytes put at the end of the header, lowest byte first, as Reader
    // expects.
    for (int i = 0; i < 8; ++i)
        out[kHeaderBytes - 8 + size_t(i)] = uint8_t(checksum >> (8 * i));
    return out;
}

bool ProgramBinaryCache::Save() {
    if (!changed_)
        return true;
    // Cleared before the write, so after a failure the next Save does not try again until
    // something is put.
    changed_ = false;
    const std::vector<uint8_t> bytes = Serialise();
    // No fsync: a file lost or cut short by a power cut fails its checksum, and the programs are
    // compiled once more. A link planted at the temporary name is not followed.
    const std::string temp = path_.string() + ".tmp";
    // The temporary file sits beside the target because rename works only within one file system.
    // Mode 0600 leaves it to its owner.
    const int out =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool written = out >= 0;
    for (size_t done = 0; written && done < bytes.size();) {
        // write may take only part of the data, so the loop goes on from what was accepted. An
        // interrupted call is repeated; any other error, or a zero result, ends the loop.
        const ssize_t n = ::write(out, bytes.data() + done, bytes.size() - done);
        written = n > 0 || (n < 0 && errno == EINTR);
        done += n > 0 ? size_t(n) : 0;
    }
    // Saved now, since close and unlink can overwrite errno. A close error counts only if all
    // writes succeeded, so the first failure is the one reported.
    int error = errno;
    if (out >= 0 && ::close(out) != 0 && written) {
        written = false;
        error = errno;
    }
    // Runs only after every byte was written and the file closed without error, so an incomplete
    // file does not replace the old one.
    if (written && ::rename(temp.c_str(), path_.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        // Removed only if this call opened it; when open was refused, whatever has that name is
        // left alone.
        if (out >= 0)
            ::unlink(temp.c_str());
        Log::Warning("render: the program cache '" + path_.string() + "' cannot be written (" +
                     std::strerror(error) + "); the programs are compiled again at the next start");
    }
    return written;
}

}  // namespace orbit
