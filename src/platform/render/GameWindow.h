#pragma once
// The game's window: an SDL window with its GL context and an installed renderer, its events fed
// to the input state, and the frame clock. The app's loop runs one frame per call (poll, run the
// engine frame, present), so a browser build can call the same step from its animation frame.

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "platform/render/GlContext.h"

namespace orbit {

class Renderer;

class GameWindow {
public:
    // Opened in two halves, so that the caller can load its scene in between. BeginOpen makes
    // the window and its context on a thread of its own (starting the graphics driver is most
    // of the time before the first frame, and it needs nothing of the scene); EndOpen takes the
    // context over on the calling thread, the one that draws, and installs the renderer (its
    // programs kept in the file at `programCache`, none when empty): nullptr with the reason in
    // `error` when either fails. In the browser, which runs on one thread, the context is made
    // in EndOpen.
    struct OpenedContext {
        std::unique_ptr<GlContext> context;
        std::string error;
    };
    static std::future<OpenedContext> BeginOpen(const GlContext::Settings& settings);
    static std::unique_ptr<GameWindow> EndOpen(std::future<OpenedContext> opening,
                                               const std::filesystem::path& programCache,
                                               std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Feeds this frame's events to the input state and keeps the screen size at the drawable
    // size; false once the window has been asked to close.
    bool PollEvents();
    // Seconds since the previous call as FrameClock counts them (the first call gives one frame
    // at 60 Hz), so a stall does not throw the game ahead.
    float NextFrameTime();
    // Shows the drawn frame. Without vsync it waits out the rest of the frame at the target
    // frame rate (Time::targetFrameRate, 60 when unset), so the game does not spin.
    void Present();

    Renderer& renderer() { return *renderer_; }
    GlContext& context() { return *context_; }

private:
    GameWindow() = default;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<Renderer> renderer_;
    uint64_t lastTicks_ = 0;
    uint64_t presentTicks_ = 0;
};

}  // namespace orbit
