/*
 * Drives input through console lines and checks what the Input functions report after each frame.
 * A touch or key command only queues its change, which shows once a "frames" line or the frames
 * inside "drag" have run. Lines that are malformed or make no sense in the current state return
 * false.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Console.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace orbit::testing {
namespace {

class ConsoleInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Input::Reset();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override { Input::Reset(); }
    bool Run(const std::string& line) { return console.RunLine(line, 1); }
    std::ostringstream out, err;
    // The console is built from out and err, so it has to be declared after them: members are
    // initialised in the order of declaration.
    Console console{out, err, 1.0f / 60, [] { Engine::Get().Frame(1.0f / 60); }};
};

TEST_F(ConsoleInputTest, TouchCommandsGiveThePhasesFrameByFrame) {
    ASSERT_TRUE(Run("touch down 0.5 0.25"));
    EXPECT_EQ(Input::touchCount(), 0) << "applied with the next frame";
    ASSERT_TRUE(Run("frames 1"));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Places are given as fractions of the screen: 0.5 of 1080 is 540 and 0.25 of 1920 is 480.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(540, 480));
    EXPECT_EQ(Input::mousePosition(), Vector3(540, 480, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    ASSERT_TRUE(Run("touch move 0.6 0.25"));
    ASSERT_TRUE(Run("frames 1"));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Moving from 0.5 to 0.6 of a width of 1080 is 108 pixels.
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 108, 1e-3f);
    ASSERT_TRUE(Run("frames 1"));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    ASSERT_TRUE(Run("touch up"));
    ASSERT_TRUE(Run("frames 1"));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch is visible for exactly one frame and is gone in the next.
    ASSERT_TRUE(Run("frames 1"));
    EXPECT_EQ(Input::touchCount(), 0);

    // No finger is down any more, so there is nothing to lift or move. The last two lines lack a
    // number or have one that cannot be read.
    EXPECT_FALSE(Run("touch up"));
    EXPECT_FALSE(Run("touch move 0.1 0.1"));
    EXPECT_FALSE(Run("touch down 0.1"));
    EXPECT_FALSE(Run("touch down x 0.1"));
}

TEST_F(ConsoleInputTest, ADragRunsFramesWhileMoving) {
    const int before = Time::frameCount;
    // The last number is the duration in seconds: 0.1 at 60 frames a second makes six moves.
    ASSERT_TRUE(Run("drag 0.5 0.1 0.5 0.6 0.1"));
    // Down, six moves of a sixtieth of a second, up.
    EXPECT_EQ(Time::frameCount - before, 8);
    ASSERT_EQ(Input::touchCount(), 1);
    // The command stops right after the frame with the release, so the touch can still be seen in
    // its last phase.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 0.6f * 1920, 1e-2f);
}

TEST_F(ConsoleInputTest, KeyPressLastsOneFrameAndHoldLastsUntilRelease) {
    ASSERT_TRUE(Run("key press R"));
    ASSERT_TRUE(Run("key hold LeftShift"));
    ASSERT_TRUE(Run("frames 1"));
    // The press and its release are both due before this frame, yet the key still counts as down
    // for one whole frame.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    ASSERT_TRUE(Run("frames 1"));
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    ASSERT_TRUE(Run("key release LeftShift"));
    ASSERT_TRUE(Run("frames 1"));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(Run("key press Banana"));
}

}  // namespace
}  // namespace orbit::testing
