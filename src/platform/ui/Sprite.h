#pragma once
// Sprites are procedural shapes drawn at start-up into one 8-bit alpha atlas (no image files):
// plain and rounded rectangles, circles and a set of simple icons. A sprite is named by its
// shape; scene data writes the name ("Circle", "Star").

#include <cstdint>
#include <vector>

#include "platform/core/Field.h"
#include "platform/core/Math.h"

namespace orbit {

enum class Sprite {
    None,         // a plain rectangle (full coverage)
    RoundedRect,  // meant for Sliced images: the corners keep their radius when stretched
    Circle,
    Ring,
    Star,
    Heart,
    Check,
    Cross,
    Plus,
    Minus,
    ArrowRight,
    ArrowLeft,
    ArrowUp,
    ArrowDown,
    Triangle,
    Play,
    Pause,
    Lock,
    Coin,
    Gem,
    Gear,
    Speaker,
    SpeakerOff,
    Vibrate,
    VibrateOff,
    Home,
    Replay,
    Bolt,
    Drop,
    Count
};

// Where a sprite sits in the atlas, in texture coordinates, and its nine-slice border.
struct SpriteFrame {
    Vector2 uvMin;
    Vector2 uvMax;
    // Left, bottom, right, top border in sprite pixels; zero for shapes that only stretch.
    Vector4 border{0, 0, 0, 0};
    float pixels = 0;  // side of the square sprite cell in atlas pixels
};

class SpriteAtlas {
public:
    static const SpriteAtlas& Get();
    // Starts drawing the atlas on another thread, so that it is ready when the first frame asks
    // for it (opening the window and starting the GL driver take longer); Get() waits for it.
    static void BuildAhead();

    const SpriteFrame& frame(Sprite sprite) const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major 8-bit coverage, width() * height() bytes; never changes after start-up.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped when the pixels change (only once, when built).
    uint64_t version() const { return 1; }

    // The coverage (0..1) of a shape at a point of its unit square (0..1, y up); the atlas is
    // drawn from this.
    static float Coverage(Sprite sprite, float u, float v);

private:
    SpriteAtlas();
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<SpriteFrame> frames_;
};

}  // namespace orbit

ORBIT_ENUM_NAMES(orbit::Sprite, "None", "RoundedRect", "Circle", "Ring", "Star", "Heart", "Check",
                 "Cross", "Plus", "Minus", "ArrowRight", "ArrowLeft", "ArrowUp", "ArrowDown",
                 "Triangle", "Play", "Pause", "Lock", "Coin", "Gem", "Gear", "Speaker",
                 "SpeakerOff", "Vibrate", "VibrateOff", "Home", "Replay", "Bolt", "Drop");
