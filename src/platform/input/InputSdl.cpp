/*
 * Turns SDL finger, mouse, key and window events into queued input, with one table that maps each
 * held finger, and the left mouse button when it stands in for one, to a contact id. HandleEvent
 * picks the case for an event, looks the contact up, converts the position to game-area pixels and
 * queues the change; the game's input state does not move until EndPoll applies the queue. Size
 * changes are the exception: they go to Screen at once, so later events are converted with the new
 * size. Losing focus or going to the background cancels the held contacts.
 */
#include "platform/input/InputSdl.h"

#include <SDL2/SDL.h>

#include <map>
#include <utility>

#include "platform/input/Input.h"

namespace orbit {
namespace {

// Used for both halves of the key. SDL gives its made-up mouse touches this same device number,
// and HandleEvent drops those before they reach the table, so no finger can collide with it.
constexpr int kMouseContact = -1;  // the key of the mouse's contact in the finger table

struct SdlState {
    // SDL (touch device, finger) -> contact id; the mouse's contact under kMouseContact.
    std::map<std::pair<int64_t, int64_t>, int> fingers;
    bool mouseIsTouch = false;
    // Counts real fingers only; the table's size would also include the mouse's contact.
    int fingerCount = 0;
};

SdlState& St() {
    static SdlState s;
    return s;
}

int FreeContactId() {
    // With contacts 0 and 2 held this gives 1: an id is free again as soon as its entry leaves the
    // table.
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& [key, contact] : St().fingers)
            used = used || contact == id;
        if (!used)
            return id;
    }
}

// Finger positions are fractions of the window; touches are in the game area's pixels.
Vector2 FingerPixels(float x, float y) {
    return {Screen::WindowToGameX(x * float(Screen::windowWidth())),
            Screen::WindowToGameY((1.0f - y) * float(Screen::windowHeight()))};
}

// Mouse coordinates are in window units, which differ from pixels on high-density screens.
Vector2 MousePixels(uint32_t windowId, int x, int y) {
    // The scale stays 1 when the window is not found or reports no size, which also avoids
    // dividing by zero. A 540 wide window with 1080 drawable pixels gives 2, so x 100 becomes 200.
    float sx = 1, sy = 1;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = float(Screen::windowWidth()) / float(ww);
            sy = float(Screen::windowHeight()) / float(wh);
        }
    }
    return {Screen::WindowToGameX(float(x) * sx),
            Screen::WindowToGameY(float(Screen::windowHeight()) - float(y) * sy)};
}

KeyCode KeyFromSdl(SDL_Keycode k) {
    // Letters and digits are consecutive in both SDL and KeyCode, so an offset maps them: SDLK_c
    // is 2 past SDLK_a and gives C. Reordering KeyCode would break this.
    if (k >= SDLK_a && k <= SDLK_z)
        return KeyCode(int(KeyCode::A) + int(k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return KeyCode(int(KeyCode::Alpha0) + int(k - SDLK_0));
    switch (k) {
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        default:
            return KeyCode::None;
    }
}

void FingerDown(const SDL_TouchFingerEvent& f) {
    SdlState& s = St();
    const auto key = std::make_pair(int64_t(f.touchId), int64_t(f.fingerId));
    // A second down for a finger already held would otherwise take a new id and leave the old
    // contact without an up.
    if (s.fingers.count(key))
        return;
    const int id = FreeContactId();
    s.fingers[key] = id;
    ++s.fingerCount;
    const Vector2 p = FingerPixels(f.x, f.y);
    Input::QueueContactDown(id, p);
    if (s.fingerCount == 1 && !s.mouseIsTouch) {
        Input::QueueMousePosition(p);
        Input::QueueMouseButton(0, true);
    }
}

void FingerMove(const SDL_TouchFingerEvent& f) {
    SdlState& s = St();
    auto it = s.fingers.find({int64_t(f.touchId), int64_t(f.fingerId)});
    if (it == s.fingers.end())
        return;
    const Vector2 p = FingerPixels(f.x, f.y);
    Input::QueueContactMove(it->second, p);
    if (!s.mouseIsTouch && it->second == 0)
        Input::QueueMousePosition(p);
}

void FingerUp(const SDL_TouchFingerEvent& f) {
    SdlState& s = St();
    auto it = s.fingers.find({int64_t(f.touchId), int64_t(f.fingerId)});
    if (it == s.fingers.end())
        return;
    const int id = it->second;
    // The lift position is queued before the up, so the contact ends where the finger left.
    Input::QueueContactMove(id, FingerPixels(f.x, f.y));
    Input::QueueContactUp(id);
    s.fingers.erase(it);
    --s.fingerCount;
    // Button 0 is held until the last finger lifts, whichever finger pressed it.
    if (s.fingerCount == 0 && !s.mouseIsTouch)
        Input::QueueMouseButton(0, false);
}

void CancelAll() {
    SdlState& s = St();
    for (const auto& [key, id] : s.fingers)
        Input::QueueContactUp(id, true);
    s.fingers.clear();
    s.fingerCount = 0;
    s.mouseIsTouch = false;
    for (int b = 0; b < 3; ++b)
        Input::QueueMouseButton(b, false);
    for (int k = 1; k < int(KeyCode::Count); ++k) {
        if (Input::GetKey(KeyCode(k)))
            Input::QueueKey(KeyCode(k), false);
    }
}

int MouseButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

bool InputSdl::HandleEvent(const SDL_Event& e) {
    SdlState& s = St();
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Touches SDL makes up from mouse clicks: the mouse is handled as itself.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return true;
            if (e.type == SDL_FINGERDOWN)
                FingerDown(e.tfinger);
            else if (e.type == SDL_FINGERMOTION)
                FingerMove(e.tfinger);
            else
                FingerUp(e.tfinger);
            return true;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return true;
            const Vector2 p = MousePixels(e.motion.windowID, e.motion.x, e.motion.y);
            Input::QueueMousePosition(p);
            if (s.mouseIsTouch)
                Input::QueueContactMove(s.fingers[{kMouseContact, kMouseContact}], p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                return true;
            const int b = MouseButtonIndex(e.button.button);
            if (b < 0)
                return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 p = MousePixels(e.button.windowID, e.button.x, e.button.y);
            Input::QueueMousePosition(p);
            Input::QueueMouseButton(b, down);
            const auto key = std::make_pair(int64_t(kMouseContact), int64_t(kMouseContact));
            // The left button makes a contact only when no finger is down; otherwise it just moves
            // the pointer and sets the button. The release tests mouseIsTouch, so a press that
            // made no contact ends none.
            if (b == 0 && down && s.fingerCount == 0 && !s.mouseIsTouch) {
                s.mouseIsTouch = true;
                s.fingers[key] = FreeContactId();
                Input::QueueContactDown(s.fingers[key], p);
            } else if (b == 0 && !down && s.mouseIsTouch) {
                const int id = s.fingers[key];
                Input::QueueContactMove(id, p);
                Input::QueueContactUp(id);
                s.fingers.erase(key);
                s.mouseIsTouch = false;
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat)
                return true;
            const KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k != KeyCode::None)
                Input::QueueKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The event carries window units, so the drawable size replaces them when the
                // window is found; touches and the game area work in pixels.
                int w = e.window.data1, h = e.window.data2;
                if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID))
                    SDL_GL_GetDrawableSize(window, &w, &h);
                // A zero or negative size keeps the last one.
                if (w > 0 && h > 0)
                    Screen::SetSize(w, h);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has focus never arrive.
                CancelAll();
                return true;
            }
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelAll();
            return true;
        default:
            return false;
    }
}

void InputSdl::EndPoll() {
    Input::ApplyQueued();
}

// Queues no releases: contacts and buttons already handed to Input stay there as they are.
void InputSdl::Reset() {
    St() = SdlState{};
}

}  // namespace orbit
