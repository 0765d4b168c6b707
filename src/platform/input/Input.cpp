/*
 * Collects input events in a queue and turns them, once per frame, into the touch, key and mouse
 * state that the getters read. The Queue functions append events and notify the listener at once;
 * ApplyQueued later clears the previous frame's edges, works through the events and rebuilds the
 * touches. A press and release within one frame are spread over two, so that polling code sees
 * both. The direct setters write the same state without the queue, and ApplyQueued leaves that
 * state alone while the queue has nothing to do. PollInput applies the queue, then runs the poll
 * hooks.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/core/Engine.h"

namespace orbit {
namespace {

using QueuedEvent = InputEvent;

// A finger as the queue tracks it between frames. An ending contact stays for the frame that
// reports its end and is erased at the next application.
struct Contact {
    int id = 0;
    Vector2 position{0, 0};
    // Position at the end of the previous frame, the base for the touch's delta.
    Vector2 last{0, 0};
    bool began = false;   // went down in the frame being built
    bool ending = false;  // comes up in the frame being built
    bool canceled = false;
    bool holdUp = false;  // came up in its Began frame; ends on the next frame
    bool holdCancel = false;
};

struct InputState {
    std::vector<Touch> touches;
    Vector2 mouse{0, 0};
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    std::array<bool, size_t(KeyCode::Count)> held{};
    std::array<bool, size_t(KeyCode::Count)> down{};
    std::array<bool, size_t(KeyCode::Count)> up{};

    std::vector<QueuedEvent> queue;
    std::vector<QueuedEvent> heldOver;  // releases that wait for the next frame
    std::vector<QueuedEvent> events, applied;
    std::vector<Contact> contacts;
    // Contacts down as far as events have been queued, which can be ahead of the touches applied
    // so far.
    std::set<int> logicalDown;
    // True while the touch list comes from the queue's contacts; when false, a list given to
    // SetTouches is left in place.
    bool queueOwnsTouches = false;
    // The last application handled key or mouse events, so the next one has to clear their edges.
    bool queueEdgesLive = false;
    // Set when the queue was applied ahead of PollInput, which then must not apply it a second
    // time.
    bool appliedBeforeFrame = false;
    std::vector<std::pair<int, std::function<void()>>> hooks;
    std::vector<std::pair<int, std::function<void()>>> running;
    int nextHookId = 1;
    std::function<void(const InputEvent&)> listener;
};

InputState& S() {
    static InputState s;
    return s;
}

// Indexed by KeyCode, so the order must match the enum. The assert below checks only the number of
// names, not their order.
const char* const kKeyNames[] = {
    "None",   "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "LeftShift", "RightShift",
    "Space",  "Escape",    "Return",     "A",       "B",         "C",         "D",
    "E",      "F",         "G",          "H",       "I",         "J",         "K",
    "L",      "M",         "N",          "O",       "P",         "Q",         "R",
    "S",      "T",         "U",          "V",       "W",         "X",         "Y",
    "Z",      "Alpha0",    "Alpha1",     "Alpha2",  "Alpha3",    "Alpha4",    "Alpha5",
    "Alpha6", "Alpha7",    "Alpha8",     "Alpha9"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == size_t(KeyCode::Count));

bool ValidButton(int b) {
    return b >= 0 && b < 3;
}

}  // namespace

const char* KeyName(KeyCode key) {
    const size_t i = size_t(key);
    return i < size_t(KeyCode::Count) ? kKeyNames[i] : "None";
}

KeyCode KeyFromName(const std::string& name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        // A digit or lowercase letter is an offset into its run of key codes, so both runs must
        // stay consecutive: "7" gives Alpha0 + 7. Uppercase letters are found through the table.
        return KeyCode(size_t(KeyCode::Alpha0) + size_t(name[0] - '0'));
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return KeyCode(size_t(KeyCode::A) + size_t(name[0] - 'a'));
    }
    for (size_t i = 1; i < size_t(KeyCode::Count); ++i) {
        if (name == kKeyNames[i])
            return KeyCode(i);
    }
    return KeyCode::None;
}

int Input::touchCount() {
    return int(S().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // An index out of range yields a default touch instead of failing.
    return index >= 0 && index < int(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
Vector3 Input::mousePosition() {
    return {S().mouse.x, S().mouse.y, 0};
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().mouseUp[b];
}
bool Input::GetKey(KeyCode k) {
    // None reads slot 0, which SetKey refuses to write, so it is never held.
    return S().held[size_t(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return S().down[size_t(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return S().up[size_t(k)];
}

void Input::SetTouches(std::vector<Touch> touches) {
    S().touches = std::move(touches);
}
void Input::SetMousePosition(const Vector2& p) {
    S().mouse = p;
}

void Input::SetMouseButton(int b, bool down) {
    if (!ValidButton(b))
        return;
    InputState& s = S();
    // An edge is set only when the held state changes, so a repeated down gives no second press.
    // Edges stay set until BeginFrame.
    if (down && !s.mouseHeld[b])
        s.mouseDown[b] = true;
    if (!down && s.mouseHeld[b])
        s.mouseUp[b] = true;
    s.mouseHeld[b] = down;
}

void Input::SetKey(KeyCode k, bool down) {
    InputState& s = S();
    const size_t i = size_t(k);
    if (i == 0 || i >= size_t(KeyCode::Count))
        return;
    if (down && !s.held[i])
        s.down[i] = true;
    if (!down && s.held[i])
        s.up[i] = true;
    s.held[i] = down;
}

// Clears the edges only; held keys, buttons and touches carry on.
void Input::BeginFrame() {
    InputState& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
}

void Input::Reset() {
    InputState& s = S();
    // Hooks and the listener outlive a reset, since their owners registered them once. The id
    // counter is kept too, so a new hook cannot get the id of an older one.
    auto hooks = std::move(s.hooks);
    auto listener = std::move(s.listener);
    const int nextHook = s.nextHookId;
    s = InputState{};
    s.hooks = std::move(hooks);
    s.listener = std::move(listener);
    s.nextHookId = nextHook;
}

// ---- The queue ------------------------------------------------------------------------------

namespace {

void Push(const QueuedEvent& e) {
    InputState& s = S();
    s.queue.push_back(e);
    // Called when the event is queued, not when it is applied.
    if (s.listener)
        s.listener(e);
}

}  // namespace

void Input::QueueContactDown(int id, const Vector2& pixels) {
    // Pushed before the set is updated, so a listener asking IsContactDown still sees the state
    // before this event.
    Push({QueuedEvent::ContactDown, id, true, pixels});
    S().logicalDown.insert(id);
}
void Input::QueueContactMove(int id, const Vector2& pixels) {
    Push({QueuedEvent::ContactMove, id, true, pixels});
}
void Input::QueueContactUp(int id, bool canceled) {
    // A release carries no position; the contact keeps the last one it had.
    Push({canceled ? QueuedEvent::ContactCancel : QueuedEvent::ContactUp, id, false, {}});
    S().logicalDown.erase(id);
}
void Input::QueueKey(KeyCode key, bool down) {
    if (key != KeyCode::None && key != KeyCode::Count)
        Push({QueuedEvent::Key, int(key), down, {}});
}
void Input::QueueMouseButton(int button, bool down) {
    if (ValidButton(button))
        Push({QueuedEvent::Mouse, button, down, {}});
}
void Input::QueueMousePosition(const Vector2& pixels) {
    Push({QueuedEvent::MousePos, 0, false, pixels});
}
// Sends a ready-made event through the specific functions, so it gets the same checks, the same
// contact tracking and the same listener call as a fresh one.
void Input::Queue(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::ContactDown:
            return QueueContactDown(e.id, e.pixels);
        case InputEvent::ContactMove:
            return QueueContactMove(e.id, e.pixels);
        case InputEvent::ContactUp:
        case InputEvent::ContactCancel:
            return QueueContactUp(e.id, e.kind == InputEvent::ContactCancel);
        case InputEvent::Key:
            // Checked as a number before the cast, so an id outside the enum is dropped.
            if (e.id > int(KeyCode::None) && e.id < int(KeyCode::Count))
                QueueKey(KeyCode(e.id), e.down);
            return;
        case InputEvent::Mouse:
            return QueueMouseButton(e.id, e.down);
        case InputEvent::MousePos:
            return QueueMousePosition(e.pixels);
    }
}
void Input::SetQueueListener(std::function<void(const InputEvent&)> listener) {
    S().listener = std::move(listener);
}
bool Input::IsContactDown(int id) {
    return S().logicalDown.count(id) > 0;
}

namespace {

// Skips ending contacts, so an id that is reused while its old contact is ending starts a new
// contact rather than reviving the old one.
Contact* LiveContact(InputState& s, int id) {
    for (Contact& c : s.contacts) {
        if (c.id == id && !c.ending)
            return &c;
    }
    return nullptr;
}

// A key or button that went down in this frame and comes up in it too is held over.
bool WentDownThisFrame(const std::vector<QueuedEvent>& applied, QueuedEvent::Kind kind, int id) {
    return std::any_of(applied.begin(), applied.end(), [&](const QueuedEvent& e) {
        return e.kind == kind && e.id == id && e.down;
    });
}

}  // namespace

void Input::ApplyQueued() {
    InputState& s = S();
    s.appliedBeforeFrame = true;
    // With no events, no releases held over, no contacts to age and no edges to clear, the state
    // is left untouched, including whatever the direct setters wrote.
    if (s.queue.empty() && s.heldOver.empty() && !s.queueOwnsTouches && !s.queueEdgesLive)
        return;
    if (s.queueEdgesLive) {
        BeginFrame();
        s.queueEdgesLive = false;
    }
    // These were reported as ended in the previous frame. Erasing them must come before the loop
    // below, which marks new ones as ending that still have to be reported.
    std::erase_if(s.contacts, [](const Contact& c) { return c.ending; });
    for (Contact& c : s.contacts) {
        c.began = false;
        c.last = c.position;
        // The contact came down and up within the previous frame, which showed it as Began; this
        // frame shows its end.
        if (c.holdUp) {
            c.ending = true;
            c.canceled = c.holdCancel;
            c.holdUp = false;
        }
    }

    // Scratch lists kept for their capacity, so that a held finger costs no allocation.
    std::vector<QueuedEvent>& events = s.events;
    events.clear();
    // Held-over releases are older than the queue, so they go first. The swap also leaves heldOver
    // empty for the releases of this frame.
    events.swap(s.heldOver);
    events.insert(events.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();

    bool touchEvents = false;
    std::vector<QueuedEvent>& applied = s.applied;
    applied.clear();
    for (const QueuedEvent& e : events) {
        switch (e.kind) {
            case QueuedEvent::ContactDown:
                touchEvents = true;
                // A second down for a live id only moves the contact, so it does not appear twice.
                if (Contact* c = LiveContact(s, e.id)) {
                    c->position = e.pixels;
                } else {
                    Contact n;
                    n.id = e.id;
                    n.position = n.last = e.pixels;
                    n.began = true;
                    s.contacts.push_back(n);
                }
                break;
            case QueuedEvent::ContactMove:
                touchEvents = true;
                // A move for an id that is not down is ignored.
                if (Contact* c = LiveContact(s, e.id))
                    c->position = e.pixels;
                break;
            case QueuedEvent::ContactUp:
            case QueuedEvent::ContactCancel:
                touchEvents = true;
                if (Contact* c = LiveContact(s, e.id)) {
                    const bool cancel = e.kind == QueuedEvent::ContactCancel;
                    // Ending it now would hide the Began phase, so the release waits one frame.
                    if (c->began) {
                        c->holdUp = true;
                        c->holdCancel = cancel;
                    } else {
                        c->ending = true;
                        c->canceled = cancel;
                    }
                }
                break;
            case QueuedEvent::Key:
                // A tap with down and up in one frame sets the down edge now and the up edge in
                // the next frame. Applied together, the key would never read as held.
                if (!e.down && WentDownThisFrame(applied, QueuedEvent::Key, e.id)) {
                    s.heldOver.push_back(e);
                } else {
                    SetKey(KeyCode(e.id), e.down);
                    applied.push_back(e);
                }
                break;
            case QueuedEvent::Mouse:
                if (!e.down && WentDownThisFrame(applied, QueuedEvent::Mouse, e.id)) {
                    s.heldOver.push_back(e);
                } else {
                    SetMouseButton(e.id, e.down);
                    applied.push_back(e);
                }
                break;
            case QueuedEvent::MousePos:
                SetMousePosition(e.pixels);
                break;
        }
    }
    s.queueEdgesLive = !applied.empty();

    // The second condition covers frames without touch events: a resting finger must turn
    // Stationary, and an ended one must leave the list.
    if (touchEvents || s.queueOwnsTouches) {
        std::vector<Touch>& touches = s.touches;
        touches.clear();
        for (const Contact& c : s.contacts) {
            Touch t;
            t.fingerId = c.id;
            t.position = c.position;
            // Measured against the previous frame, however many moves came in between: from (10,
            // 10) through (12, 10) to (15, 10) gives (5, 0). A new contact reports zero even if it
            // has already moved.
            t.deltaPosition = c.began ? Vector2{0, 0} : c.position - c.last;
            if (c.began) {
                t.phase = TouchPhase::Began;
            } else if (c.ending) {
                t.phase = c.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            } else {
                t.phase =
                    t.deltaPosition == Vector2{0, 0} ? TouchPhase::Stationary : TouchPhase::Moved;
            }
            touches.push_back(t);
        }
        // Ending contacts still count here, so the next application runs even without events and
        // removes their touches.
        s.queueOwnsTouches = !s.contacts.empty();
    }
}

int Input::AddPollHook(std::function<void()> hook) {
    InputState& s = S();
    s.hooks.emplace_back(s.nextHookId, std::move(hook));
    // Returns the id just stored and advances the counter for the next hook.
    return s.nextHookId++;
}

void Input::RemovePollHook(int id) {
    std::erase_if(S().hooks, [id](const auto& h) { return h.first == id; });
}

namespace {

// Applies the queue at the start of every frame, then runs the hooks. Its slot comes before
// every system that reads input.
class InputSystem : public EngineSystem {
public:
    void PollInput() override {
        if (!S().appliedBeforeFrame)
            Input::ApplyQueued();
        // ApplyQueued sets the flag itself, so it is cleared after either path. Otherwise the next
        // frame would skip the queue.
        S().appliedBeforeFrame = false;
        // A snapshot, as a hook may add or remove hooks (itself too); it keeps its capacity, so
        // a steady frame runs the hooks without allocating.
        InputState& s = S();
        s.running.assign(s.hooks.begin(), s.hooks.end());
        // A hook removed during this loop still runs this frame, and one added waits for the next.
        for (const auto& h : s.running)
            h.second();
        // Destroys the copied functions, so nothing they captured is kept alive until the next
        // frame.
        s.running.clear();
    }
};

InputSystem& TheInputSystem() {
    static InputSystem system;
    return system;
}

}  // namespace

EngineSystem& Input::System() {
    return TheInputSystem();
}

}  // namespace orbit
