#pragma once
// Pictures of the current frame. With a window open, its renderer draws the picture; without one
// (a headless run) a hidden GL context is made on SDL's offscreen driver on first use and kept
// for later pictures. The scene is drawn as it stands: no frame is run.

#include <string>

#include "platform/render/PixelImage.h"

namespace orbit {

class Screenshot {
public:
    // Draws the scene at `width` × `height` pixels (the screen size when either is 0).
    static bool Capture(int width, int height, PixelImage& out, std::string& error);
    // Captures and writes a PNG; `path` must end in ".png".
    static bool Save(const std::string& path, int width, int height, std::string& error);
    // Drops the hidden context (tests, and before the process ends).
    static void ReleaseOffscreen();
};

}  // namespace orbit
