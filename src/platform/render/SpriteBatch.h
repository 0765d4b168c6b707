#pragma once
// Batches textured, coloured triangles (UI images, glyphs, particles, trails) and draws them with
// the sprite program. A change of texture, blending or transform sends what has been gathered so
// far. Each batch of a frame has a vertex buffer of its own, kept from frame to frame: a buffer
// the frame is still drawing from is never written, and none is made anew (on software GL a
// fresh store is fresh memory, and filling it costs page faults).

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
    // A frame starts: the draw calls count from zero and the buffers are used from the first.
    void NewFrame() { drawCalls_ = 0; }

private:
    struct Buffer {
        unsigned vao = 0, vbo = 0;
        size_t capacity = 0;  // bytes
    };
    Buffer& NextBuffer();

    GlProgram& program_;
    std::vector<SpriteVertex> vertices_;
    glm::mat4 viewProj_{1.0f};
    std::vector<Buffer> buffers_;
    unsigned texture_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    bool coverage_ = false;
    int drawCalls_ = 0;
};

// Sets the GL blend state for a mode (Opaque turns blending off).
void ApplyBlend(BlendMode blend);

}  // namespace orbit
