/*
 * Keeps the window size, the game area derived from it and the edge insets in one shared state.
 * SetSize recomputes the area, while safeArea works its result out on each call, so size and
 * insets can be set in either order. Until SetSize runs, a 1080 by 1920 window is assumed.
 */
#include "platform/input/Screen.h"

#include <algorithm>
#include <cmath>

namespace orbit {
namespace {

struct ScreenState {
    int windowWidth = 1080, windowHeight = 1920;
    ScreenRect game{0, 0, 1080, 1920};
    int insets[4] = {0, 0, 0, 0};  // top, right, bottom, left
};

ScreenState& S() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() {
    return S().game.width;
}
int Screen::height() {
    return S().game.height;
}
int Screen::windowWidth() {
    return S().windowWidth;
}
int Screen::windowHeight() {
    return S().windowHeight;
}
ScreenRect Screen::gameRect() {
    return S().game;
}

ScreenRect Screen::GameRectFor(int windowWidth, int windowHeight) {
    const int w = std::max(1, windowWidth), h = std::max(1, windowHeight);
    // For a 1920 by 1080 window, 1080 * 9 / 16 is 607.5, rounded to 608, which leaves bars of 656
    // at each side.
    const int widest = int(std::lround(float(h) * kWidestAspect));
    if (w <= widest)
        return {0, 0, w, h};
    return {(w - widest) / 2, 0, widest, h};
}

void Screen::SetSize(int windowWidth, int windowHeight) {
    ScreenState& s = S();
    s.windowWidth = windowWidth;
    s.windowHeight = windowHeight;
    s.game = GameRectFor(windowWidth, windowHeight);
}

void Screen::SetSafeInsets(int top, int right, int bottom, int left) {
    int* in = S().insets;
    in[0] = std::max(0, top);
    in[1] = std::max(0, right);
    in[2] = std::max(0, bottom);
    in[3] = std::max(0, left);
}

ScreenRect Screen::safeArea() {
    const ScreenState& s = S();
    const ScreenRect& g = s.game;
    // The insets are the window's; the bars of a pillarboxed game may already cover them.
    const int left = std::max(0, s.insets[3] - g.x);
    // The bar's width comes off the inset first: with a bar of 656, an inset of 700 leaves 44 and
    // one of 100 leaves nothing.
    const int right = std::max(0, s.insets[1] - (s.windowWidth - g.x - g.width));
    const int bottom = std::max(0, s.insets[2] - g.y);
    const int top = std::max(0, s.insets[0] - (s.windowHeight - g.y - g.height));
    ScreenRect r{left, bottom, g.width - left - right, g.height - bottom - top};
    // A safe area bigger than the screen leaves at least a pixel, never a negative size.
    r.width = std::max(1, r.width);
    r.height = std::max(1, r.height);
    r.x = std::min(r.x, g.width - 1);
    r.y = std::min(r.y, g.height - 1);
    return r;
}

// A point in the left bar comes out negative; nothing is clamped here.
float Screen::WindowToGameX(float x) {
    return x - float(S().game.x);
}
float Screen::WindowToGameY(float y) {
    return y - float(S().game.y);
}

}  // namespace orbit
