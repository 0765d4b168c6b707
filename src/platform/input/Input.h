#pragma once
// Touches, pointer, keys and the screen size, as the game reads them. The state is written once
// per frame by an input source: the SDL window's events on a desktop, the console headless.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace orbit {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};       // pixels, origin at the bottom left
    Vector2 deltaPosition{0, 0};  // pixels moved since the last frame
};

enum class KeyCode {
    None,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    Space,
    Escape,
    Return,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

const char* KeyName(KeyCode key);
// By name, as the console writes keys: "LeftArrow", "R", "Alpha1", "1".
KeyCode KeyFromName(const std::string& name);

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // ---- For input sources -----------------------------------------------------------------
    // One frame of touches; phases and deltas are the source's.
    static void SetTouches(std::vector<Touch> touches);
    static void SetMousePosition(const Vector2& pixels);
    static void SetMouseButton(int button, bool down);
    static void SetKey(KeyCode key, bool down);
    // Turns this frame's "down" and "up" edges off; call once at the start of each poll.
    static void BeginFrame();
    static void Reset();
};

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace orbit
