// What a recording hears: every event the window queues, in order, and queued again from the
// record they give the same touches, pointer and keys frame by frame.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSdl.h"

namespace orbit::testing {
namespace {

// What a game could read in one frame, kept so that the live run and the replay can be compared.
struct FrameLook {
    std::vector<Touch> touches;
    Vector3 mouse;
    bool mouseHeld = false;
    bool keyR = false;
};

bool operator==(const FrameLook& a, const FrameLook& b) {
    auto same = [](const Touch& x, const Touch& y) {
        return x.fingerId == y.fingerId && x.phase == y.phase && x.position == y.position &&
               x.deltaPosition == y.deltaPosition;
    };
    // This form of std::equal takes both ends and so returns false when the numbers of touches
    // differ. Positions are compared exactly, without a tolerance, because the replay has to give
    // the very same values.
    return std::equal(a.touches.begin(), a.touches.end(), b.touches.begin(), b.touches.end(),
                      same) &&
           a.mouse == b.mouse && a.mouseHeld == b.mouseHeld && a.keyR == b.keyR;
}

FrameLook Look() {
    return {Input::touches(), Input::mousePosition(), Input::GetMouseButton(0),
            Input::GetKey(KeyCode::R)};
}

SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // The device and finger ids are fixed, so all events made here belong to one finger.
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = SDLK_r;
    return e;
}

class QueueListenerTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        // The listener refers to local variables of the test body, which are gone by now, so it is
        // removed before anything else is reset.
        Input::SetQueueListener(nullptr);
        Fresh();
        Screen::SetSize(1080, 1920);
    }
    // Both runs must start from the same state and screen size, since finger places are turned
    // into pixels by the size.
    static void Fresh() {
        Engine::Get().Reset();
        Input::Reset();
        InputSdl::Reset();
        Screen::SetSize(1000, 2000);
    }
};

TEST_F(QueueListenerTest, TheWindowsEventsQueuedAgainGiveTheSameFrames) {
    // Each inner list is what the window delivers in one frame. The second has two moves to be
    // merged, and the empty last one checks the frame after the finger has gone.
    const std::vector<std::vector<SDL_Event>> frames = {
        {Finger(SDL_FINGERDOWN, 0.25f, 0.75f), Key(SDL_KEYDOWN)},
        {Finger(SDL_FINGERMOTION, 0.3f, 0.7f), Finger(SDL_FINGERMOTION, 0.35f, 0.6f)},
        {Key(SDL_KEYUP)},
        {Finger(SDL_FINGERUP, 0.35f, 0.6f)},
        {},
    };
    std::vector<std::vector<InputEvent>> heard(frames.size());
    // Declared outside the loop because the listener reads it by reference to file each event
    // under the frame being polled.
    size_t frame = 0;
    Input::SetQueueListener([&](const InputEvent& e) { heard[frame].push_back(e); });
    std::vector<FrameLook> live;
    for (frame = 0; frame < frames.size(); ++frame) {
        for (const SDL_Event& e : frames[frame])
            InputSdl::HandleEvent(e);
        // Called before the frame number moves on, so whatever it queues is still filed under this
        // frame.
        InputSdl::EndPoll();
        Engine::Get().Frame(1.0f / 60);
        live.push_back(Look());
    }
    // The replay must not be heard: `frame` now equals frames.size(), so heard[frame] would be
    // past the end.
    Input::SetQueueListener(nullptr);
    ASSERT_FALSE(heard[0].empty());
    EXPECT_EQ(heard[0].front().kind, InputEvent::ContactDown);

    Fresh();
    for (size_t i = 0; i < frames.size(); ++i) {
        // The recorded events go straight into the queue, without passing through the SDL layer
        // again.
        for (const InputEvent& e : heard[i])
            Input::Queue(e);
        Engine::Get().Frame(1.0f / 60);
        EXPECT_EQ(Look(), live[i]) << "frame " << i;
    }
}

}  // namespace
}  // namespace orbit::testing
