// The console's input commands: touches at normalised screen points, taps, drags, keys and the
// screen size. Touch and key events queue up in Input exactly as the window's do and are applied
// at the start of the next frame, so the game sees the same phases (Began, Moved or Stationary,
// Ended, then gone). Touch 0 also moves the pointer and holds the left mouse button, as the
// first finger does on a phone.

#include <cmath>
#include <ostream>

#include "app/Console.h"
#include "platform/core/Field.h"
#include "platform/input/Input.h"

namespace orbit {
namespace {

// Returns false so that a handler can set its message and leave in one statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Refuses infinities and NaN but not points outside 0..1, so a touch may lie off the screen. On
// failure `p` may be half written, and callers drop it.
bool ParsePoint(const std::string& xs, const std::string& ys, Vector2& p) {
    return ParseFloatText(xs, p.x) && ParseFloatText(ys, p.y) && std::isfinite(p.x) &&
           std::isfinite(p.y);
}

// Uses the screen size at the time of the call: on 800 x 600, (0.5, 0.25) becomes (400, 150).
Vector2 ToPixels(const Vector2& normalised) {
    return {normalised.x * float(Screen::width()), normalised.y * float(Screen::height())};
}

// A missing ID is valid and means 0, while one that is present must be a whole number of at least
// 0. `index` is where the ID would stand in the arguments.
bool ParseId(const ConsoleArgs& a, size_t index, int& id) {
    id = 0;
    return a.size() <= index || (ParseIntText(a[index], id) && id >= 0);
}

// For touch 0 the pointer position is queued ahead of the button, so that the press comes after
// the move to its point.
void Down(int id, const Vector2& px) {
    Input::QueueContactDown(id, px);
    if (id == 0) {
        Input::QueueMousePosition(px);
        Input::QueueMouseButton(0, true);
    }
}

void Move(int id, const Vector2& px) {
    Input::QueueContactMove(id, px);
    if (id == 0)
        Input::QueueMousePosition(px);
}

// No position is queued, so a lift names no point of its own. A cancelled touch 0 releases the
// mouse button too.
void Up(int id, bool cancel) {
    Input::QueueContactUp(id, cancel);
    if (id == 0)
        Input::QueueMouseButton(0, false);
}

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

constexpr const char* kTouchUsage = "usage: touch down|move X Y [ID] | touch up|cancel [ID]";

// Only queues events and runs no frame, so a script can put several touches into the same frame
// before stepping. The argument count includes the command's own name in `a[0]`.
bool TouchCommand(Console&, const ConsoleArgs& a, std::string& e) {
    if (a.size() < 2)
        return Fail(e, kTouchUsage);
    const std::string& what = a[1];
    int id = 0;
    if (what == "down" || what == "move") {
        Vector2 p;
        // The count is tested first, since the parsing after it reads `a[2]` and `a[3]`; a fifth
        // argument is the ID.
        if (a.size() < 4 || a.size() > 5 || !ParsePoint(a[2], a[3], p) || !ParseId(a, 4, id))
            return Fail(e, kTouchUsage);
        // A touch must go down before it moves and cannot go down twice, so each ID keeps a
        // well-formed sequence.
        const bool isDown = Input::IsContactDown(id);
        if (what == "down" && isDown)
            return Fail(e, "touch " + std::to_string(id) + " is already down");
        if (what == "move" && !isDown)
            return Fail(e, "touch " + std::to_string(id) + " is not down");
        if (what == "down")
            Down(id, ToPixels(p));
        else
            Move(id, ToPixels(p));
        return true;
    }
    if (what == "up" || what == "cancel") {
        if (a.size() > 3 || !ParseId(a, 2, id))
            return Fail(e, kTouchUsage);
        if (!Input::IsContactDown(id))
            return Fail(e, "touch " + std::to_string(id) + " is not down");
        Up(id, what == "cancel");
        return true;
    }
    return Fail(e, kTouchUsage);
}

// Runs two frames itself, one with the touch down and one with it lifted, so the game sees the
// press and the release apart.
bool Tap(Console& c, const ConsoleArgs& a, std::string& e) {
    Vector2 p;
    int id = 0;
    if (a.size() < 3 || a.size() > 4 || !ParsePoint(a[1], a[2], p) || !ParseId(a, 3, id))
        return Fail(e, "usage: tap X Y [ID]");
    if (Input::IsContactDown(id))
        return Fail(e, "touch " + std::to_string(id) + " is already down");
    Down(id, ToPixels(p));
    c.StepFrames(1);
    Up(id, false);
    c.StepFrames(1);
    return true;
}

// Runs two frames more than its steps: one for the touch down at the start point and one for the
// lift. With 30 steps that makes 32 frames.
bool Drag(Console& c, const ConsoleArgs& a, std::string& e) {
    Vector2 from, to;
    int id = 0, frames = 0;
    if (a.size() < 6 || a.size() > 7 || !ParsePoint(a[1], a[2], from) ||
        !ParsePoint(a[3], a[4], to) || !c.SecondsToFrames(a[5], frames) || !ParseId(a, 6, id)) {
        return Fail(e, "usage: drag X0 Y0 X1 Y1 SECONDS [ID]");
    }
    if (Input::IsContactDown(id))
        return Fail(e, "touch " + std::to_string(id) + " is already down");
    // At least one step, so that a drag of zero frames still reaches its end point and the
    // division below has no zero divisor.
    const int steps = std::max(1, frames);
    Down(id, ToPixels(from));
    c.StepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 leaves out the start point, already touched, and ends at exactly 1: four
        // steps give 0.25, 0.5, 0.75 and 1.
        const float t = float(i) / float(steps);
        Move(id, ToPixels(from + (to - from) * t));
        c.StepFrames(1);
    }
    Up(id, false);
    c.StepFrames(1);
    return true;
}

// Queues without running a frame, so the effect shows once the script steps on. A key put down
// with `hold` gets its release event from a later `release`.
bool Key(Console&, const ConsoleArgs& a, std::string& e) {
    if (a.size() != 3 || (a[1] != "press" && a[1] != "hold" && a[1] != "release"))
        return Fail(e, "usage: key press|hold|release NAME");
    const KeyCode k = KeyFromName(a[2]);
    if (k == KeyCode::None)
        return Fail(e, "unknown key '" + a[2] + "' (names like LeftArrow, R, 1, LeftShift)");
    if (a[1] == "press") {
        // Down on the next frame, up on the one after.
        Input::QueueKey(k, true);
        Input::QueueKey(k, false);
    } else {
        Input::QueueKey(k, a[1] == "hold");
    }
    return true;
}

// Without arguments it prints the size; otherwise both numbers must be given and be above zero, so
// `screen 800` is refused.
bool ScreenCommand(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() == 1) {
        c.out() << "screen = " << Screen::width() << " x " << Screen::height() << "\n";
        return true;
    }
    int w = 0, h = 0;
    if (a.size() != 3 || !ParseIntText(a[1], w) || !ParseIntText(a[2], h) || w <= 0 || h <= 0)
        return Fail(e, "usage: screen [WIDTH HEIGHT]");
    Screen::SetSize(w, h);
    return true;
}

// Reads the touches as Input holds them now and runs no frame. Positions are printed without being
// turned back into the 0..1 range that the other commands take.
bool Touches(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() != 1)
        return e = "usage: touches", false;
    if (Input::touchCount() == 0) {
        c.out() << "touches = none\n";
        return true;
    }
    for (const Touch& t : Input::touches()) {
        // FormatVector gets the address of `x` and a count of 2, so it relies on `y` lying right
        // behind `x`.
        c.out() << "touch " << t.fingerId << " = " << PhaseName(t.phase) << " at "
                << FormatVector(&t.position.x, 2) << " moved "
                << FormatVector(&t.deltaPosition.x, 2) << "\n";
    }
    return true;
}

// These objects exist for their constructors, which run during static initialisation; nothing here
// calls the handlers directly.
const ConsoleCommandRegistrar kCommands[] = {
    ConsoleCommandRegistrar({"touch", "touch down|move X Y [ID] | touch up|cancel [ID]",
                             "queue a touch event at a screen point (0..1, origin bottom left) "
                             "for the next frame; ID defaults to 0",
                             TouchCommand}),
    ConsoleCommandRegistrar({"tap", "tap X Y [ID]",
                             "touch down at a screen point, run a frame, lift, run a frame", Tap}),
    ConsoleCommandRegistrar({"drag", "drag X0 Y0 X1 Y1 SECONDS [ID]",
                             "touch down, move to the second point over SECONDS (a frame per "
                             "step), lift; runs the frames",
                             Drag}),
    ConsoleCommandRegistrar({"key", "key press|hold|release NAME",
                             "press (down for one frame), hold or release a key", Key}),
    ConsoleCommandRegistrar({"screen", "screen [WIDTH HEIGHT]",
                             "print or set the screen size in pixels", ScreenCommand}),
    ConsoleCommandRegistrar({"touches", "touches",
                             "print this frame's touches (id, phase, position, movement)",
                             Touches}),
};

}  // namespace
}  // namespace orbit
