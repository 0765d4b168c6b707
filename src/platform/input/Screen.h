#pragma once
// The window and the game's area in it. The game is portrait: a window wider than 9:16 shows it
// pillarboxed, centred at full height with bars at the sides, so nothing is ever off-screen or
// stretched; a taller window gives the game all of itself (cameras keep their horizontal field of
// view and see more track ahead, the canvas keeps its width). width() and height() are the game
// area's, which is what cameras, canvases and touches work in.
//
// The safe area is what a notch, a camera hole or rounded corners leave uncovered; the HUD is laid
// out inside it. It defaults to the whole game area.

namespace orbit {

struct ScreenRect {
    int x = 0, y = 0;  // pixels from the bottom left
    int width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    // Width over height of the widest game area.
    static constexpr float kWidestAspect = 9.0f / 16.0f;

    // The game area's size in pixels.
    static int width();
    static int height();
    // Sets the window's drawable size; the game area follows from the rule above.
    static void SetSize(int windowWidth, int windowHeight);
    static int windowWidth();
    static int windowHeight();
    // The game area inside the window.
    static ScreenRect gameRect();
    static ScreenRect GameRectFor(int windowWidth, int windowHeight);

    // Pixels of the window covered at each edge; negative values count as 0.
    static void SetSafeInsets(int top, int right, int bottom, int left);
    // The uncovered part of the game area, in game-area pixels.
    static ScreenRect safeArea();

    // A point in window pixels (origin bottom left) in game-area pixels.
    static float WindowToGameX(float x);
    static float WindowToGameY(float y);
};

}  // namespace orbit
