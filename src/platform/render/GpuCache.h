#pragma once
// GL copies of meshes and textures, made on first draw and again when the CPU side changes.
// Entries whose mesh or texture is gone are freed by Collect.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/MagnifiedRows.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace orbit {

class GpuCache {
public:
    struct MeshEntry {
        std::weak_ptr<const MeshData> source;
        uint32_t version = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        std::optional<PlanarUv> planar;  // for a flat mesh: its plane and texture mapping
    };

    // Whether a texture is uploaded with its smaller levels (sampled with mipmaps).
    static bool HasMipmaps(const TextureData& d);

    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Bound-ready vertex array of `mesh`; nullptr for an empty mesh.
    const MeshEntry* Mesh(const orbit::Mesh& mesh);
    // GL texture name for `texture`; the white texture for an empty one.
    unsigned Texture(const orbit::Texture& texture);
    unsigned WhiteTexture();
    // GL texture name for an 8-bit coverage atlas that `owner` keeps (the sprite and glyph
    // atlases): uploaded straight from its pixels, so no second copy is kept, and again whenever
    // `version` or the size changes.
    unsigned Atlas(const void* owner, int width, int height, const std::vector<uint8_t>& pixels,
                   uint64_t version);
    // Frees the GL copies of meshes and textures that no longer exist.
    void Collect();
    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }

private:
    struct TextureEntry {
        std::weak_ptr<const TextureData> source;
        uint32_t version = 0;
        unsigned id = 0;
    };
    struct AtlasEntry {
        uint64_t version = 0;
        int width = 0, height = 0;
        unsigned id = 0;
    };
    std::map<const MeshData*, MeshEntry> meshes_;
    std::map<const TextureData*, TextureEntry> textures_;
    std::map<const void*, AtlasEntry> atlases_;
    unsigned white_ = 0;
};

}  // namespace orbit
