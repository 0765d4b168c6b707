/*
 * Samples an 8-bit RGBA buffer and moves it to and from image files through stb. At and Mean index
 * the buffer from width and height without checking its size, so the three must agree; WritePng
 * does check. File errors come back as false with a text in `error`.
 */
#include "platform/render/PixelImage.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

namespace orbit {

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color::clear();
    // Widening to size_t before the multiplication keeps the offset of a large picture from
    // overflowing an int.
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color PixelImage::Mean(int x, int y, int w, int h) const {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // The sum is divided by the pixels really inside: x = -2 with w = 5 averages columns 0 to 2
    // alone.
    const int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
    double sum[4] = {0, 0, 0, 0};
    int n = 0;
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            const uint8_t* p = &rgba[(size_t(yy) * width + xx) * 4];
            for (int k = 0; k < 4; ++k)
                sum[k] += p[k];
            ++n;
        }
    }
    if (n == 0)
        return Color::clear();
    return {float(sum[0] / n / 255), float(sum[1] / n / 255), float(sum[2] / n / 255),
            float(sum[3] / n / 255)};
}

int PixelImage::DistinctColors(int limit) const {
    std::set<uint32_t> seen;
    // Each pixel is packed into one number, alpha included, and the scan ends as soon as the limit
    // is reached.
    for (size_t i = 0; i + 3 < rgba.size() && int(seen.size()) < limit; i += 4) {
        seen.insert(uint32_t(rgba[i]) << 24 | uint32_t(rgba[i + 1]) << 16 |
                    uint32_t(rgba[i + 2]) << 8 | rgba[i + 3]);
    }
    return int(seen.size());
}

bool PixelImage::WritePng(const std::string& path, std::string& error) const {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4) {
        error = "no picture to write";
        return false;
    }
    const std::filesystem::path p(path);
    if (p.has_parent_path() && !std::filesystem::is_directory(p.parent_path())) {
        error = "cannot write '" + path + "': the folder '" + p.parent_path().string() +
                "' does not exist";
        return false;
    }
    // Cleared first, so that an error left by an earlier call is not reported as the reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error =
            "cannot write '" + path + "'" + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

bool PixelImage::ReadPng(const std::string& path, PixelImage& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand any other layout, so the w * h * 4 copy below fits.
    // On failure `out` is left untouched.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read '" + path + "': " + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace orbit
