#pragma once
// A PNG the program wrote, read back for checks by region: how many pixels of a box pass a
// colour test.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/render/PixelImage.h"

namespace orbit::testing {

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        std::string error;
        EXPECT_TRUE(PixelImage::ReadPng(file.string(), image, error)) << error;
        width = image.width;
        height = image.height;
    }
    // Pixels in the box (fractions of the picture, y from the top) that pass `test`.
    int Count(float x0, float y0, float x1, float y1, const std::function<bool(Rgb)>& test) const {
        int n = 0;
        for (int y = int(y0 * height); y < int(y1 * height); ++y) {
            for (int x = int(x0 * width); x < int(x1 * width); ++x) {
                const uint8_t* p = &image.rgba[4 * (size_t(y) * width + x)];
                n += test({p[0], p[1], p[2]}) ? 1 : 0;
            }
        }
        return n;
    }
    int width = 0, height = 0;
    PixelImage image;
};

inline bool White(Rgb c) {
    return c.r > 215 && c.g > 215 && c.b > 215;
}
inline bool Blue(Rgb c) {
    return c.b > 150 && c.b > c.r + 60;
}
inline bool Red(Rgb c) {
    return c.r > 150 && c.r > c.b + 70 && c.r > c.g + 70;
}
inline bool Gold(Rgb c) {
    return c.r > 200 && c.g > 160 && c.b < 100;
}

}  // namespace orbit::testing
