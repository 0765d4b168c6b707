/*
 * Opens the game's window in two steps and then serves the frame loop: events in, frame time out,
 * finished frame shown. BeginOpen creates the GL context, on a worker thread in native builds, and
 * lets go of it there; EndOpen must run on the drawing thread, which takes the context over and
 * builds the renderer on it. Each poll passes events to both the input state and the app's
 * listeners, then updates the shared Screen size. Frame timing and frame pacing keep separate tick
 * marks.
 */
#include "platform/render/GameWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/AppEvents.h"
#include "platform/core/FrameClock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSdl.h"
#include "platform/render/Renderer.h"

namespace orbit {
namespace {

// The window's and the app's life as the game hears of it. Minimising counts as going to the
// background: the window may keep its focus flag, but nobody sees the game.
void SendAppEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    AppEvents::Send(AppEvent::FocusLost);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    AppEvents::Send(AppEvent::FocusGained);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    AppEvents::Send(AppEvent::Background);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    AppEvents::Send(AppEvent::Foreground);
                    break;
                default:
                    break;
            }
            break;
        // Both the "will" and the "did" event are passed on, so one trip to the background can
        // call Send twice.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            AppEvents::Send(AppEvent::Background);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            AppEvents::Send(AppEvent::Foreground);
            break;
        default:
            break;
    }
}

}  // namespace

std::future<GameWindow::OpenedContext> GameWindow::BeginOpen(const GlContext::Settings& settings) {
#ifdef __EMSCRIPTEN__
    // Deferred work runs inside the future's get(), on the thread that calls EndOpen.
    constexpr std::launch kWhen = std::launch::deferred;
#else
    constexpr std::launch kWhen = std::launch::async;
#endif
    // The environment is written here, before the thread that reads it starts.
    GlContext::SpreadSoftwareRaster();
    // The settings are captured by copy, since the caller's object may be gone before the thread
    // reads it.
    return std::async(kWhen, [settings] {
        OpenedContext opened;
        opened.context = GlContext::Create(settings, opened.error);
        // A context can be current on only one thread at a time, so it is released here before
        // EndOpen claims it.
        if (opened.context)
            opened.context->ReleaseCurrent();
        return opened;
    });
}

std::unique_ptr<GameWindow> GameWindow::EndOpen(std::future<OpenedContext> opening,
                                                const std::filesystem::path& programCache,
                                                std::string& error) {
    // Blocks until the worker is done, and rethrows anything it threw.
    OpenedContext opened = opening.get();
    if (!opened.context) {
        error = opened.error;
        return nullptr;
    }
    opened.context->MakeCurrent();
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->context_ = std::move(opened.context);
    w->renderer_ = Renderer::Create(*w->context_, programCache, error);
    // Leaving here destroys w, which closes the window and its context; the reason is already in
    // error.
    if (!w->renderer_)
        return nullptr;
    w->renderer_->Install();
    int dw = 0, dh = 0;
    w->context_->DrawableSize(dw, dh);
    Screen::SetSize(dw, dh);
    Log::Info("window " + std::to_string(dw) + "x" + std::to_string(dh) + ", " +
              w->context_->description() + (w->context_->vsync() ? ", vsync" : ", no vsync"));
    return w;
}

GameWindow::~GameWindow() {
    // The renderer goes first, while the context it was created on still exists.
    renderer_.reset();
    context_.reset();
}

bool GameWindow::PollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            // The loop keeps draining the queue after a close request, so input and listeners
            // still get the remaining events.
            open = false;
        }
        InputSdl::HandleEvent(e);
        SendAppEvent(e);
    }
    InputSdl::EndPoll();
    int dw = 0, dh = 0;
    context_->DrawableSize(dw, dh);
    // A zero drawable size is ignored and the last real size stays.
    if (dw > 0 && dh > 0 && (dw != Screen::windowWidth() || dh != Screen::windowHeight()))
        Screen::SetSize(dw, dh);
    return open;
}

float GameWindow::NextFrameTime() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    // Zero marks the first call, which has no earlier tick to measure from.
    const double gap = lastTicks_ ? double(now - lastTicks_) / freq : FrameClock::kNominalSec;
    lastTicks_ = now;
    return FrameClock::FrameTime(gap);
}

void GameWindow::Present() {
    context_->SwapBuffers();
    if (context_->vsync())
        return;
    const int fps = Time::targetFrameRate > 0 ? Time::targetFrameRate : 60;
    const double freq = double(SDL_GetPerformanceFrequency());
    const uint64_t frameTicks = uint64_t(freq / fps);
    const uint64_t now = SDL_GetPerformanceCounter();
    // The subtraction is unsigned, so the wait is computed only when less than a full frame has
    // passed; a late frame goes on at once.
    if (presentTicks_ && now - presentTicks_ < frameTicks) {
        // Rounded down to whole milliseconds: 6.27 ms left waits 6, and under 1 ms does not wait.
        const uint32_t waitMs = uint32_t(double(frameTicks - (now - presentTicks_)) * 1000 / freq);
        if (waitMs > 0)
            SDL_Delay(waitMs);
    }
    // Read after the wait, so the next frame is measured from here and lost time is not made up.
    presentTicks_ = SDL_GetPerformanceCounter();
}

}  // namespace orbit
