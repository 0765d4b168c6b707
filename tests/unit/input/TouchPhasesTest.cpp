/*
 * Sends SDL events through the window's input layer and checks the touches, pointer and keys that
 * the game sees in each frame. Poll stands for one turn of the window loop: handle the events, end
 * the poll, then run a frame. The order matters, because what Input reports changes only with the
 * frame. The helpers build SDL events by hand, and the screen is 1000 by 2000 so that fractions
 * turn into round pixel numbers.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSdl.h"

namespace orbit::testing {
namespace {

class TouchPhasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Input::Reset();
        InputSdl::Reset();
        Screen::SetSize(1000, 2000);
    }
    void TearDown() override {
        Input::Reset();
        InputSdl::Reset();
        // Puts back the screen size that other input tests use, as it is shared by the whole
        // process.
        Screen::SetSize(1080, 1920);
    }
    // One frame of the window loop: the events, then the frame.
    static void Poll(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events)
            InputSdl::HandleEvent(e);
        InputSdl::EndPoll();
        Engine::Get().Frame(1.0f / 60);
    }
    // The default device is an ordinary touch screen; passing SDL_MOUSE_TOUCHID marks a touch that
    // SDL made from a mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y,
                            SDL_TouchID device = 3) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the event type may be filled
        // in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    }
};

TEST_F(TouchPhasesTest, AFingerGoesThroughItsPhasesInPixelsWithYUp) {
    Poll({Finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f)});
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.fingerId, 0);
    // SDL measures from the top and the game from the bottom: 0.75 down is 0.25 up, which is 500
    // of 2000 pixels.
    EXPECT_EQ(t.position, Vector2(250, 500));
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

    Poll({Finger(SDL_FINGERMOTION, 42, 0.3f, 0.7f), Finger(SDL_FINGERMOTION, 42, 0.35f, 0.7f)});
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Both moves of the poll are merged into one change for the frame: 0.25 to 0.35 of 1000 is 100
    // pixels, and 0.75 to 0.7 of 2000 is 100 pixels upwards.
    EXPECT_NEAR(t.deltaPosition.x, 100, 1e-3f);
    EXPECT_NEAR(t.deltaPosition.y, 100, 1e-3f);

    // A finger that is held still sends no events, but its touch has to stay in the list.
    Poll({});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Poll({Finger(SDL_FINGERUP, 42, 0.35f, 0.7f)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Poll({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchPhasesTest, ATapWithinOneFrameStillBeginsThenEnds) {
    // Both events come in one poll, so the end is held back until the next frame; otherwise the
    // game would never see the touch begin.
    Poll({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Poll({});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Poll({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchPhasesTest, FingersTakeTheLowestFreeIdInTheOrderTheyWentDown) {
    Poll({Finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 200, 0.9f, 0.9f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // The lifted finger is still listed as ended in this frame, and its id 0 is free for the next
    // poll.
    Poll({Finger(SDL_FINGERUP, 100, 0.1f, 0.1f)});
    Poll({Finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f)});
    ASSERT_EQ(Input::touchCount(), 2);
    // The list follows the order in which fingers went down, not their ids: the older finger with
    // id 1 comes first and the new one, which took the free id 0, second.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(TouchPhasesTest, TheLeftMouseButtonIsTouchZeroOnADesktop) {
    Poll({Mouse(SDL_MOUSEBUTTONDOWN, 100, 500)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Mouse places are already pixels and only need turning over: 2000 - 500 is 1500.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 1500));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 1500, 0));

    Poll({Mouse(SDL_MOUSEMOTION, 130, 480)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From 500 to 480 in window pixels is a move up, so the change in y is +20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 20));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Poll({Mouse(SDL_MOUSEBUTTONUP, 130, 480)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // With no button held, the motion moves only the pointer.
    Poll({Mouse(SDL_MOUSEMOTION, 200, 200)});
    EXPECT_EQ(Input::touchCount(), 0) << "hovering is not a touch";
    EXPECT_EQ(Input::mousePosition(), Vector3(200, 1800, 0));
}

TEST_F(TouchPhasesTest, SyntheticEventsAreNotCountedTwice) {
    // A touch screen: SDL adds mouse events made from the finger.
    Poll({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          Mouse(SDL_MOUSEBUTTONDOWN, 500, 1000, SDL_TOUCH_MOUSEID)});
    // The mouse event carries SDL_TOUCH_MOUSEID and is ignored. Both events name the same spot, so
    // the number of touches is what would give a double away.
    EXPECT_EQ(Input::touchCount(), 1);
    // The pointer follows the first finger instead.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(500, 1000, 0));
    Poll({Finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
          Mouse(SDL_MOUSEBUTTONUP, 500, 1000, SDL_TOUCH_MOUSEID)});
    // Lets the ended touch disappear, so the desktop part below starts without one.
    Poll({});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));

    // A desktop where SDL makes touches from mouse clicks.
    Poll({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10),
          Finger(SDL_FINGERDOWN, 0, 0.01f, 0.005f, SDL_MOUSE_TOUCHID)});
    // The finger event repeats the click: 0.01 of 1000 and 0.005 of 2000 are both 10 pixels. Its
    // device is SDL_MOUSE_TOUCHID, so it adds no second touch.
    EXPECT_EQ(Input::touchCount(), 1);

    // A real finger while the mouse is touch 0 gets its own id.
    Poll({Finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(TouchPhasesTest, KeysArePressedForAFrameAndHeldUntilReleased) {
    // R goes down and up within one poll. As with a quick tap, the release waits for the next
    // frame so that the press can be seen.
    Poll({Key(SDL_KEYDOWN, SDLK_r), Key(SDL_KEYUP, SDLK_r), Key(SDL_KEYDOWN, SDLK_LSHIFT)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    Poll({});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    // A held key counts as newly pressed only in its first frame.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift));
    Poll({Key(SDL_KEYUP, SDLK_LSHIFT), Key(SDL_KEYDOWN, SDLK_1)});
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha1));
}

TEST_F(TouchPhasesTest, LosingFocusCancelsTouchesAndReleasesKeys) {
    Poll({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), Key(SDL_KEYDOWN, SDLK_LEFT)});
    // An ordinary frame first, so the touch has already begun before the focus goes.
    Poll({});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Poll({focus});
    ASSERT_EQ(Input::touchCount(), 1);
    // No finger or key release was sent, so both changes come from losing the focus. The phase is
    // Canceled and not Ended, which lets the game tell this from a finger being lifted.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
}

TEST_F(TouchPhasesTest, DirectlySetTouchesAreLeftAlone) {
    // These touches skip the event queue. A queued touch without new events would turn Stationary
    // in the next frame, while this one must stay as it was set.
    Input::SetTouches({Touch{0, TouchPhase::Moved, {10, 10}, {1, 0}}});
    Engine::Get().Frame(1.0f / 60);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
}

}  // namespace
}  // namespace orbit::testing
