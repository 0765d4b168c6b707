/*
 * Turns the rows of a run into a CSV table and a PNG plot. The plot is painted pixel by pixel on
 * an in-memory canvas: grid and axis first, then the curves, then the planet marks. Both writers
 * leave the caller's rows unchanged and report failure through their result and the error text.
 */
#include "app/autoplay/Progression.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/core/Field.h"
#include "platform/render/PixelImage.h"

namespace orbit::autoplay {
namespace {

struct Rgb {
    uint8_t r, g, b;
};

// An opaque RGBA canvas stored row by row, with y growing downward.
class Plot {
public:
    Plot(int w, int h) {
        image_.width = w;
        image_.height = h;
        image_.rgba.assign(size_t(w) * size_t(h) * 4, 0);
        Fill(0, 0, w, h, {24, 27, 38});
    }

    void Fill(int x0, int y0, int w, int h, Rgb c) {
        // Clipped to the image, so shapes may overhang an edge: x0 = -2 with w = 5 paints columns
        // 0 to 2.
        for (int y = std::max(0, y0); y < std::min(image_.height, y0 + h); ++y) {
            for (int x = std::max(0, x0); x < std::min(image_.width, x0 + w); ++x)
                Set(x, y, c);
        }
    }

    // A line two pixels thick.
    void Line(float x0, float y0, float x1, float y1, Rgb c) {
        // One step more than the longer side keeps neighbouring points under a pixel apart, so the
        // line has no gaps. It also keeps the divisor at 1 or more when both ends coincide.
        const int steps = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            Fill(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)), 2, 2,
                 c);
        }
    }

    const PixelImage& image() const { return image_; }

private:
    // Does no bounds check; it relies on the clipping in Fill.
    void Set(int x, int y, Rgb c) {
        uint8_t* p = &image_.rgba[(size_t(y) * size_t(image_.width) + size_t(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
    }

    PixelImage image_;
};

struct Series {
    // Points to a float member, so an int field must be copied into a float one before it can be
    // drawn.
    float LevelRow::*value;
    Rgb color;
};

}  // namespace

bool WriteProgressionCsv(const std::string& path, const std::vector<LevelRow>& rows,
                         std::string& error) {
    std::ofstream out(path);
    if (!out) {
        error = "cannot write the progression table '" + path + "'";
        return false;
    }
    // The column order here must match the order in which the loop below writes the fields.
    out << "level,seconds,fire_rate,range,fuel,cargo,height,money_earned,money_held,gem_total,"
           "pool_gems,ship_index,planet_reached,planet_index\n";
    // Rounds to two decimals: 1.236 becomes 123.6, then 124, then 1.24.
    auto f = [](float v) { return FormatFloat(std::round(v * 100.0f) / 100.0f); };
    for (const LevelRow& r : rows) {
        out << r.level << ',' << f(r.seconds) << ',' << f(r.fireRate) << ',' << f(r.range) << ','
            << f(r.fuel) << ',' << f(r.cargo) << ',' << f(r.height) << ',' << f(r.moneyEarned)
            << ',' << f(r.moneyHeld) << ',' << r.gemTotal << ',' << r.poolGems << ',' << r.shipIndex
            << ',' << (r.planetReached ? 1 : 0) << ',' << r.planetIndex << '\n';
    }
    // Output is buffered, so a failed write may show only once it is flushed; the check has to
    // come after this.
    out.flush();
    if (!out) {
        error = "cannot write the progression table '" + path + "'";
        return false;
    }
    return true;
}

bool WriteProgressionPlot(const std::string& path, const std::vector<LevelRow>& rows,
                          std::string& error) {
    // The margins leave 600 by 300 pixels for the curves, and the deeper bottom one holds the
    // planet marks.
    constexpr int kW = 640, kH = 360, kLeft = 20, kRight = 20, kTop = 20, kBottom = 40;
    Plot plot(kW, kH);
    const int n = int(rows.size());
    const float plotW = float(kW - kLeft - kRight), plotH = float(kH - kTop - kBottom);
    auto xAt = [&](int i) {
        // Five levels stand 150 pixels apart, from x 20 to 620. A single level goes to the middle,
        // which also avoids dividing by zero.
        return float(kLeft) + (n > 1 ? plotW * float(i) / float(n - 1) : plotW * 0.5f);
    };
    // A faint line for every level, a brighter one every fifth.
    for (int i = 0; i < n; ++i) {
        const Rgb grid = (rows[size_t(i)].level % 5 == 0) ? Rgb{70, 75, 95} : Rgb{42, 46, 60};
        plot.Fill(int(xAt(i)), kTop, 1, int(plotH), grid);
    }
    plot.Fill(kLeft, kTop + int(plotH), int(plotW), 1, {110, 115, 135});
    // Ship index as a float series, so that one loop draws every curve.
    std::vector<LevelRow> scaled = rows;
    // Overwrites cargo in the copy only, so the plot has no curve for cargo itself.
    for (LevelRow& r : scaled)
        r.cargo = float(r.shipIndex);
    const Series series[] = {
        {&LevelRow::fireRate, {255, 140, 40}},   // orange
        {&LevelRow::range, {80, 170, 255}},      // blue
        {&LevelRow::fuel, {90, 220, 110}},       // green
        {&LevelRow::height, {235, 235, 235}},    // white
        {&LevelRow::moneyHeld, {255, 210, 60}},  // gold
        {&LevelRow::cargo, {200, 110, 255}},     // purple: the ship index
    };
    for (const Series& s : series) {
        float most = 0;
        for (const LevelRow& r : scaled)
            most = std::max(most, r.*s.value);
        // A series without a positive value would divide by zero; with 1, zeros lie on the axis.
        if (most <= 0)
            most = 1;
        for (int i = 1; i < n; ++i) {
            // The largest value sits at y 20 and zero at y 320; with a largest value of 2, a value
            // of 0.5 lands at y 245.
            const float y0 = float(kTop) + plotH * (1 - scaled[size_t(i - 1)].*s.value / most);
            const float y1 = float(kTop) + plotH * (1 - scaled[size_t(i)].*s.value / most);
            plot.Line(xAt(i - 1), y0, xAt(i), y1, s.color);
        }
        // One level gives no line to draw, so each series gets a dot. Positive values all land at
        // the top, where later series cover earlier ones.
        if (n == 1) {
            const float y = float(kTop) + plotH * (1 - scaled[0].*s.value / most);
            plot.Fill(int(xAt(0)) - 2, int(y) - 2, 5, 5, s.color);
        }
    }
    // Under the axis: a cyan block where the planet was reached, a dim one where it was not.
    for (int i = 0; i < n; ++i) {
        const Rgb c = rows[size_t(i)].planetReached ? Rgb{60, 230, 230} : Rgb{60, 64, 80};
        plot.Fill(int(xAt(i)) - 5, kH - kBottom + 12, 11, 14, c);
    }
    return plot.image().WritePng(path, error);
}

}  // namespace orbit::autoplay
