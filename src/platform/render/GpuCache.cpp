/*
 * Keeps GL buffers and textures in step with CPU data, keyed by the address of that data. Mesh and
 * Texture find or make an entry, check through its weak pointer that the address still belongs to
 * the same object, and upload when the versions differ. Atlas goes by owner, version and size with
 * no weak pointer, so Collect passes its entries over and they last as long as the cache. Uploads
 * change the current texture and vertex array bindings. The destructor and Collect call GL as
 * well, so the context must be current for them.
 */
#include "platform/render/GpuCache.h"

#include <algorithm>
#include <vector>

#include "platform/render/GL.h"

namespace orbit {
namespace {

// Zeroing the names makes a second call harmless and lets Upload see that new ones are needed.
void Release(GpuCache::MeshEntry& e) {
    if (e.vao)
        glDeleteVertexArrays(1, &e.vao);
    if (e.vbo)
        glDeleteBuffers(1, &e.vbo);
    if (e.ibo)
        glDeleteBuffers(1, &e.ibo);
    e.vao = e.vbo = e.ibo = 0;
}

void Upload(GpuCache::MeshEntry& e, const MeshData& d) {
    // The three names are made together, so the vertex array alone tells whether they exist; a
    // later version refills the same buffers.
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.vertices.size() * sizeof(MeshVertex)),
                 d.vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the bound vertex array, so drawing later needs only
    // that array bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
    // buffer must be bound first. Shaders have to read position, normal and uv at locations 0, 1
    // and 2.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Unbound so that a later element buffer binding does not end up in this mesh's array.
    glBindVertexArray(0);
    e.indexCount = int(d.indices.size());
    e.planar = FitPlanarUv(d.vertices);
    e.version = d.version;
}

// The smaller levels of an RGBA texture, each texel the mean of the four under it. Made here
// rather than by glGenerateMipmap: on software GL that draws every level through blit shaders
// the driver compiles on first use, a good part of the first frame.
void UploadMipmaps(const TextureData& d) {
    std::vector<uint8_t> level = d.pixels, next;
    int w = d.width, h = d.height;
    // Sizes halve rounding down and stop at 1, as GL expects of a full chain: 5x2 gives 2x1, then
    // 1x1.
    for (int l = 1; w > 1 || h > 1; ++l) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        next.resize(size_t(nw) * size_t(nh) * 4);
        for (int y = 0; y < nh; ++y) {
            // The clamp matters once a side is down to 1: with h = 1 both rows read row 0, so the
            // mean is of two texels counted twice. With an odd size above 1 the last row or column
            // is not read.
            const size_t r0 = size_t(std::min(2 * y, h - 1)) * size_t(w);
            const size_t r1 = size_t(std::min(2 * y + 1, h - 1)) * size_t(w);
            for (int x = 0; x < nw; ++x) {
                const size_t c0 = size_t(std::min(2 * x, w - 1));
                const size_t c1 = size_t(std::min(2 * x + 1, w - 1));
                uint8_t* out = &next[(size_t(y) * size_t(nw) + size_t(x)) * 4];
                for (size_t c = 0; c < 4; ++c) {
                    const int sum = level[(r0 + c0) * 4 + c] + level[(r0 + c1) * 4 + c] +
                                    level[(r1 + c0) * 4 + c] + level[(r1 + c1) * 4 + c];
                    // Adding 2 rounds to the nearest: 1, 1, 2, 2 sum to 6 and give 2, where plain
                    // division gives 1.
                    out[c] = uint8_t((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        // The level just made is the source of the next one, and the two buffers are reused in
        // turn.
        level.swap(next);
        w = nw;
        h = nh;
    }
}

void UploadAlpha8(int width, int height, const uint8_t* pixels) {
    // Rows are tightly packed. With GL's default alignment of 4, a row 5 bytes wide would be read
    // as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
}

void UploadTexture(unsigned id, const TextureData& d) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (d.format == TextureFormat::Alpha8) {
        UploadAlpha8(d.width, d.height, d.pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, d.width, d.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     d.pixels.data());
    }
    const bool point = d.filter == TextureFilter::Point;
    const bool mipmaps = GpuCache::HasMipmaps(d);
    if (mipmaps)
        UploadMipmaps(d);
    // A mipmap filter on a texture that lacks its smaller levels makes it incomplete, so the
    // filter follows HasMipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = d.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

bool GpuCache::HasMipmaps(const TextureData& d) {
    return d.filter != TextureFilter::Point && d.width > 1 && d.height > 1 &&
           d.format == TextureFormat::RGBA8;
}

GpuCache::~GpuCache() {
    for (auto& [_, e] : meshes_)
        Release(e);
    for (auto& [_, e] : textures_)
        glDeleteTextures(1, &e.id);
    for (auto& [_, e] : atlases_)
        glDeleteTextures(1, &e.id);
    if (white_)
        glDeleteTextures(1, &white_);
}

const GpuCache::MeshEntry* GpuCache::Mesh(const orbit::Mesh& mesh) {
    const MeshData* d = mesh.data();
    // Checked before the map is touched, so empty meshes leave no entry behind.
    if (!d || d->indices.empty())
        return nullptr;
    MeshEntry& e = meshes_[d];
    // An entry left by a freed mesh at the same address no longer locks to it.
    if (e.source.lock().get() != d) {
        e.source = mesh.weak();
        // The old GL names are kept and refilled. New entries start at 0 too, so data needs a
        // version other than 0 to be uploaded.
        e.version = 0;
    }
    if (e.version != d->version)
        Upload(e, *d);
    // std::map does not move its elements, so the pointer holds while other meshes are added,
    // until Collect erases this entry.
    return &e;
}

unsigned GpuCache::WhiteTexture() {
    if (!white_) {
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // GL's default minifying filter wants mipmaps, which this single texel does not have.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

unsigned GpuCache::Texture(const orbit::Texture& texture) {
    const TextureData* d = texture.data();
    if (!d || d->pixels.empty())
        return WhiteTexture();
    TextureEntry& e = textures_[d];
    if (e.source.lock().get() != d) {
        e.source = texture.weak();
        e.version = 0;
    }
    if (!e.id)
        glGenTextures(1, &e.id);
    if (e.version != d->version) {
        UploadTexture(e.id, *d);
        e.version = d->version;
    }
    return e.id;
}

unsigned GpuCache::Atlas(const void* owner, int width, int height,
                         const std::vector<uint8_t>& pixels, uint64_t version) {
    // One byte per texel is required, so 4 by 3 needs exactly 12; a shorter buffer would be read
    // past its end.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        return WhiteTexture();
    AtlasEntry& e = atlases_[owner];
    if (!e.id) {
        glGenTextures(1, &e.id);
        glBindTexture(GL_TEXTURE_2D, e.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // A new entry has width 0, which no accepted atlas has, so the first call uploads even at
    // version 0.
    if (e.version != version || e.width != width || e.height != height) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        UploadAlpha8(width, height, pixels.data());
        e.version = version;
        e.width = width;
        e.height = height;
    }
    return e.id;
}

void GpuCache::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Release(it->second);
            // Erasing hands back the next iterator, so the loop steps on by itself only when it
            // keeps an entry.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace orbit
