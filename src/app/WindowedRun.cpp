#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "app/App.h"
#include "app/DemoScene.h"
#include "app/autoplay/Session.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/SdlRumble.h"
#include "platform/input/Screen.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace orbit {
namespace {

// One step of the windowed game: events, one engine frame at the real frame time (the renderer
// draws in the frame's Render step), the screenshot when it is due, then the picture is shown;
// with --frames the window closes after that many pictures (start-up is measured that way).
// Natively a `while` calls it; in the browser each animation frame does.
class WindowedGame {
public:
    // Owns what the frames use: in the browser the frame loop outlives the call that set it up.
    WindowedGame(std::unique_ptr<GameWindow> window, Options options,
                 std::unique_ptr<autoplay::Session> session, bool audio)
        : window_(std::move(window)),
          options_(std::move(options)),
          session_(std::move(session)),
          audioPending_(audio) {}

    bool RunFrame() {
        if (audioPending_ && shownOnce_) {
            // Once the first picture is up (a browser shows it only when the call that drew it
            // has returned): opening the device synthesises every sound and the music, which
            // the first frame would otherwise wait for. Nothing plays before the game is seen.
            audioPending_ = false;
            Audio::OpenDevice();
        }
        // The autoplayer's or the replay's events go in before the window's poll applies the
        // queue, so that they reach the same frame as a finger's would.
        if (session_)
            session_->BeforeFrame(lastDt_);
        if (!window_->PollEvents())
            return Stop();
        const float dt =
            session_ ? session_->FrameTime(window_->NextFrameTime()) : window_->NextFrameTime();
        Engine::Get().Frame(dt);
        lastDt_ = dt;
        if (session_) {
            session_->AfterFrame(dt);
            if (session_->finished())
                return Stop();
        }
        elapsedSec_ += dt;
        if (!options_.screenshot.empty() && elapsedSec_ >= options_.screenshotAfterSec) {
            std::string error;
            if (Screenshot::Save(options_.screenshot, 0, 0, error)) {
                std::printf("screenshot %s\n", options_.screenshot.c_str());
            } else {
                std::fprintf(stderr, "orbitrun: %s\n", error.c_str());
                status_ = 1;
            }
            return Stop();
        }
        window_->Present();
        if (!shownOnce_) {
            // scripts/measure times the start-up to this line.
            Log::Info("first frame shown");
            shownOnce_ = true;
        }
        if (options_.frames >= 0 && ++presented_ >= options_.frames)
            return Stop();
        return !Engine::Get().quitting() || Stop();
    }

    int status() const { return status_; }

private:
    // The last frame: the session's reports and hash, while the scene still stands.
    bool Stop() {
        if (session_) {
            const int s = session_->Finish(std::cout, std::cerr);
            status_ = status_ ? status_ : s;
            session_.reset();
        }
        return false;
    }

    std::unique_ptr<GameWindow> window_;
    Options options_;
    std::unique_ptr<autoplay::Session> session_;
    bool audioPending_;
    bool shownOnce_ = false;
    float lastDt_ = 1.0f / 60.0f;
    float elapsedSec_ = 0;
    int presented_ = 0;
    int status_ = 0;
};

}  // namespace

int RunWindowed(const Options& options) {
    SpriteAtlas::BuildAhead();
    Font::LoadAhead();
    GlContext::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.api = GlApiFromName(std::getenv("ORBITRUN_GL"));
    if (!GlContext::DisplayAvailable()) {
        if (options.screenshot.empty()) {
            std::fprintf(
                stderr,
                "orbitrun: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                "Run it headless instead: orbitrun --headless [--script FILE|-] [--frames N]\n"
                "take a picture without a display: orbitrun --screenshot FILE [--after SECONDS]\n"
                "or give it a display, e.g. xvfb-run orbitrun.\n");
            return 1;
        }
        // A picture needs no screen: draw on SDL's offscreen driver.
        settings.offscreen = true;
        settings.visible = false;
    }
    if (!options.script.empty())
        Log::Warning("--script runs headless only; add --headless to run it");
    std::string error;
    // Before the scene loads: the seed, and a replay's store.
    std::unique_ptr<autoplay::Session> session = autoplay::Session::Open(options, true, error);
    if (!error.empty()) {
        std::fprintf(stderr, "orbitrun: %s\n", error.c_str());
        return 1;
    }
    if (session && session->replayScreen()) {
        settings.width = session->replayScreen()->first;
        settings.height = session->replayScreen()->second;
    }
    std::future<GameWindow::OpenedContext> opening = GameWindow::BeginOpen(settings);
    if (options.seed && !session)
        Random::InitState(*options.seed);
    // The scene loads while the window opens; it is laid out at the size asked for until the
    // window gives the size of its drawable.
    Screen::SetSize(settings.width, settings.height);
    Engine& engine = Engine::Get();
    engine.LoadSceneNow(options.demo ? kDemoSceneIndex : 0);
    std::unique_ptr<GameWindow> window =
        GameWindow::EndOpen(std::move(opening), ProgramCachePath(), error);
    if (!window) {
        std::fprintf(stderr, "orbitrun: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    // Either may be missing on a desktop; that is a log line, and the game plays on. The sound
    // device opens after the first frame.
    if (!settings.offscreen)
        Haptics::SetBackend(SdlRumble::Open());

    auto game = std::make_shared<WindowedGame>(std::move(window), options, std::move(session),
                                               !settings.offscreen);
    RunFrameLoop([game] { return game->RunFrame(); });
    engine.Quit();
    return game->status();
}

}  // namespace orbit
