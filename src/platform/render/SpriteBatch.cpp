/*
 * Gathers triangles in CPU memory and sends them to GL as one draw while texture, blending,
 * coverage and transform stay the same. Begin() and SetState() flush what was gathered under the
 * old state before storing the new. Flush() uploads the vertices to the next buffer of the frame
 * and counts the draw, and that count also chooses the buffer. The last batch needs an explicit
 * Flush().
 */
#include "platform/render/SpriteBatch.h"

#include <algorithm>

#include "platform/render/GL.h"
#include "platform/render/GlProgram.h"

namespace orbit {

void ApplyBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so the target keeps proper coverage: 0.5 over an opaque 1
            // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds colour weighted by source alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

SpriteBatch::SpriteBatch(GlProgram& program) : program_(program) {}

SpriteBatch::~SpriteBatch() {
    for (Buffer& b : buffers_) {
        glDeleteBuffers(1, &b.vbo);
        glDeleteVertexArrays(1, &b.vao);
    }
}

SpriteBatch::Buffer& SpriteBatch::NextBuffer() {
    // The returned reference holds only until the next emplace_back, which may move the vector.
    if (size_t(drawCalls_) < buffers_.size())
        return buffers_[size_t(drawCalls_)];
    Buffer& b = buffers_.emplace_back();
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    return b;
}

void SpriteBatch::Begin(const glm::mat4& viewProj) {
    // Flush() reads viewProj_ when it draws, so waiting vertices must go out before the matrix
    // changes.
    Flush();
    viewProj_ = viewProj;
}

void SpriteBatch::SetState(unsigned texture, BlendMode blend, bool coverage) {
    if (texture == texture_ && blend == blend_ && coverage == coverage_)
        return;
    Flush();
    texture_ = texture;
    blend_ = blend;
    coverage_ = coverage;
}

void SpriteBatch::Triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
}

void SpriteBatch::Quad(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c,
                       const SpriteVertex& d) {
    // Split along the a–c diagonal; both triangles keep the winding of the corners.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void SpriteBatch::Flush() {
    if (vertices_.empty())
        return;
    program_.Use();
    program_.Set("u_viewProj", viewProj_);
    program_.Set("u_texture", 0);
    program_.Set("u_coverageTexture", coverage_ ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    ApplyBlend(blend_);
    Buffer& b = NextBuffer();
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    const size_t bytes = vertices_.size() * sizeof(SpriteVertex);
    // From empty, 1000 bytes reserve 1500; a later 1600 reserve max(2400, 3000) = 3000.
    if (bytes > b.capacity) {
        // Room to grow, so that a batch a little larger next frame still fits.
        b.capacity = std::max(bytes + bytes / 2, b.capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
    // Counted after the draw, because NextBuffer() used the old value as its index.
    ++drawCalls_;
}

}  // namespace orbit
