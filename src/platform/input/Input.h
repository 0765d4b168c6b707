#pragma once
// Touches, pointer, keys and the screen size, as the game reads them. The state is written once
// per frame by an input source: the SDL window's events on a desktop, the console headless.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Screen.h"

namespace orbit {

class EngineSystem;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};       // pixels, origin at the bottom left
    Vector2 deltaPosition{0, 0};  // pixels moved since the last frame
};

// One raw input event as a source queues it. Recordings keep these, so the kinds' numbers are
// part of the replay format: append new kinds, never renumber.
struct InputEvent {
    enum Kind { ContactDown, ContactMove, ContactUp, ContactCancel, Key, Mouse, MousePos } kind;
    int id = 0;  // contact id, key or mouse button
    bool down = false;
    Vector2 pixels{0, 0};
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
    // Clears the state, the queue and the contacts (the screen size stays).
    static void Reset();

    // ---- Queued events, for sources that report raw events (the window, the console) ----------
    // Events queue up between frames and are applied at the start of the next frame's input
    // poll, which derives the touches: a contact is Began on its first frame, then Moved (with
    // the movement since the last frame) or Stationary, Ended (Canceled) on the frame it comes
    // up, and gone on the next. A contact that comes up before the frame after the one it went
    // down in keeps its Began frame and ends on the next one; likewise a key or mouse button
    // pressed and released between two frames is seen down for one frame. Touches are listed in
    // the order their contacts went down; a touch's fingerId is the contact id.
    static void QueueContactDown(int id, const Vector2& pixels);
    static void QueueContactMove(int id, const Vector2& pixels);
    static void QueueContactUp(int id, bool canceled = false);
    static void QueueKey(KeyCode key, bool down);
    static void QueueMouseButton(int button, bool down);
    static void QueueMousePosition(const Vector2& pixels);
    // Queues an event as recorded (see SetQueueListener).
    static void Queue(const InputEvent& event);
    // Sees every event as it is queued, from any source, before the frame that applies it;
    // nullptr removes it. A recording listens here.
    static void SetQueueListener(std::function<void(const InputEvent&)> listener);
    // True while a queued contact is down (as the queue will leave it).
    static bool IsContactDown(int id);
    // Applies the queue and derives the touches. The engine's input step runs it every frame
    // unless a source already did since the last frame (the window loop, before the frame).
    static void ApplyQueued();

    // Runs after every frame's input poll, before the components' steps (the UI's touch
    // handling); returns an id for RemovePollHook.
    static int AddPollHook(std::function<void()> hook);
    static void RemovePollHook(int id);

    // The engine's input step (the Input slot, see Engine.h).
    static EngineSystem& System();
};

}  // namespace orbit
