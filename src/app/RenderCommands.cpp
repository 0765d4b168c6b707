// The console's picture command: screenshot FILE [WxH].

#include <iostream>

#include "app/Console.h"
#include "platform/core/Field.h"
#include "platform/input/Input.h"
#include "platform/render/Screenshot.h"

namespace orbit {
namespace {

// The order of the tests matters: the x must be found before its position is used, and both
// numbers parsed before their range is tested. `w` may already be overwritten when the height
// turns out bad, so the caller must not use either after false.
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    return x != std::string::npos && ParseIntText(text.substr(0, x), w) &&
           ParseIntText(text.substr(x + 1), h) && w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}

bool TakeScreenshot(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() < 2 || a.size() > 3) {
        e = "usage: screenshot FILE.png [WIDTHxHEIGHT]";
        return false;
    }
    // The screen's size is the default, and a third word replaces both numbers. The command's own
    // name counts as the first word, hence the limits of 2 and 3.
    int w = Screen::width(), h = Screen::height();
    if (a.size() == 3 && !ParseSize(a[2], w, h)) {
        e = "screenshot: the size is WIDTHxHEIGHT in pixels (16 to 8192), like 540x960, not '" +
            a[2] + "'";
        return false;
    }
    if (!Screenshot::Save(a[1], w, h, e)) {
        // Save has put its reason in `e`; the command's name goes in front of it.
        e = "screenshot: " + e;
        return false;
    }
    c.out() << "screenshot " << a[1] << " " << w << "x" << h << "\n";
    return true;
}

const ConsoleCommandRegistrar kScreenshot{
    {"screenshot", "screenshot FILE.png [WxH]",
     "draw the current scene and write it as a PNG (the screen size unless WxH is given); "
     "headless runs draw on a hidden offscreen GL context",
     TakeScreenshot}};

}  // namespace
}  // namespace orbit
