#pragma once
// What the last frame drew, for the benchmark and the debug overlay.

namespace orbit {

struct RenderStats {
    int cameras = 0;
    int meshes = 0;
    int magnifiedRows = 0;  // rows drawn without mipmaps where a texture is magnified
    int particles = 0;
    int trails = 0;
    int spriteBatches = 0;
    int canvases = 0;
};

}  // namespace orbit
