#pragma once
// An RGBA picture with rows from top to bottom, as PNG files store them: what a screenshot
// captures and what tests read back.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace orbit {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // (x, y) from the top left; clear outside the picture.
    Color At(int x, int y) const;
    // The mean colour of a rectangle (clipped to the picture).
    Color Mean(int x, int y, int w, int h) const;
    // Number of different colours, counted up to `limit`: a blank frame has one.
    int DistinctColors(int limit = 64) const;

    // Writes a PNG; false with the reason when the file cannot be written.
    bool WritePng(const std::string& path, std::string& error) const;
    static bool ReadPng(const std::string& path, PixelImage& out, std::string& error);
};

}  // namespace orbit
