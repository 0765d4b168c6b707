#pragma once
// Batches textured, coloured triangles (UI images, glyphs, particles, trails) into one dynamic
// buffer and draws them with the sprite program. A change of texture, blending or transform
// sends what has been gathered so far.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace orbit {

class GlProgram;

struct SpriteVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

class SpriteBatch {
public:
    explicit SpriteBatch(GlProgram& program);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    void Begin(const glm::mat4& viewProj);
    // `coverage`: the texture holds glyph coverage in its red channel.
    void SetState(unsigned texture, BlendMode blend, bool coverage = false);
    void Triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c);
    // Corners in order around the quad.
    void Quad(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c,
              const SpriteVertex& d);
    void Flush();
    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    GlProgram& program_;
    std::vector<SpriteVertex> vertices_;
    glm::mat4 viewProj_{1.0f};
    unsigned vao_ = 0, vbo_ = 0;
    unsigned texture_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    bool coverage_ = false;
    int drawCalls_ = 0;
};

// Sets the GL blend state for a mode (Opaque turns blending off).
void ApplyBlend(BlendMode blend);

}  // namespace orbit
