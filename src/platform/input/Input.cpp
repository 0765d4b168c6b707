#include "platform/input/Input.h"

#include <array>

namespace orbit {
namespace {

struct InputState {
    std::vector<Touch> touches;
    Vector2 mouse{0, 0};
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    std::array<bool, size_t(KeyCode::Count)> held{};
    std::array<bool, size_t(KeyCode::Count)> down{};
    std::array<bool, size_t(KeyCode::Count)> up{};
    int width = 1080;
    int height = 1920;
};

InputState& S() {
    static InputState s;
    return s;
}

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

void Input::BeginFrame() {
    InputState& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
}

void Input::Reset() {
    const int w = S().width, h = S().height;
    S() = InputState{};
    S().width = w;
    S().height = h;
}

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
void Screen::SetSize(int width, int height) {
    S().width = width;
    S().height = height;
}

}  // namespace orbit
