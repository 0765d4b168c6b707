/*
 * Runs the engine without a live window loop, stepping a fixed `options.dt` per frame. RunHeadless
 * picks one of four drivers: a session, a console script, a screenshot or a plain count of frames.
 * Each of them steps through HeadlessFrame, so the pacing set up at the start holds for all of
 * them. The result is the exit status: 1 for a failed set-up or screenshot, 2 for a session
 * combined with a script, else what the session or script reports.
 */
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/App.h"
#include "app/Console.h"
#include "app/DemoScene.h"
#include "app/autoplay/Session.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Screenshot.h"

namespace orbit {

namespace {

// With the sound device open, frames keep to real time so that the sound lines up with them.
struct Pace {
    bool on = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // Game time summed since `start`, held as a double so that adding many small steps loses
    // little.
    double seconds = 0;
};

Pace& pace() {
    static Pace p;
    return p;
}

}  // namespace

void HeadlessFrame(float dt) {
    Engine::Get().Frame(dt);
    Pace& p = pace();
    if (!p.on)
        return;
    // The deadline counts from `start`, not from the last frame, so oversleeping does not add up
    // and a late frame is followed by shorter waits.
    p.seconds += dt;
    std::this_thread::sleep_until(p.start + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                std::chrono::duration<double>(p.seconds)));
}

int RunHeadless(const Options& options) {
    // Seeded before the session opens and a scene loads, so that their random draws already follow
    // the seed.
    if (options.seed)
        Random::InitState(*options.seed);
    if (options.audio && Audio::OpenDevice()) {
        pace().on = true;
        pace().start = std::chrono::steady_clock::now();
    }
    Engine& engine = Engine::Get();
    int status = 0;
    std::string error;
    std::unique_ptr<autoplay::Session> session = autoplay::Session::Open(options, false, error);
    // A null session with an empty error is no failure: the run goes on with a script or plain
    // frames.
    if (!error.empty()) {
        std::cerr << "orbitrun: " << error << "\n";
        return 1;
    }
    if (session && !options.script.empty()) {
        // A script drives the frames itself: only the recording goes along.
        std::cerr << "orbitrun: --record records live input; a script records nothing\n";
        return 2;
    }
    if (session) {
        engine.LoadSceneNow(options.demo ? kDemoSceneIndex : 0);
        while (!session->finished() && !engine.quitting()) {
            session->BeforeFrame(options.dt);
            HeadlessFrame(options.dt);
            session->AfterFrame(options.dt);
        }
        status = session->Finish(std::cout, std::cerr);
    } else if (!options.script.empty()) {
        // The script decides when the scene loads, so that it can prepare the store first.
        Console console(std::cout, std::cerr, options.dt, [&] { HeadlessFrame(options.dt); });
        if (options.script == "-") {
            status = console.RunScript(std::cin);
        } else {
            std::ifstream in(options.script);
            if (!in) {
                std::cerr << "orbitrun: cannot read script '" << options.script << "'\n";
                return 1;
            }
            status = console.RunScript(in);
        }
    } else {
        engine.LoadSceneNow(options.demo ? kDemoSceneIndex : 0);
        if (!options.screenshot.empty()) {
            // The picture is drawn on a hidden offscreen context once the time has passed.
            const int frames = int(std::ceil(options.screenshotAfterSec / options.dt - 1e-4));
            // The 1e-4 absorbs rounding in the division: 50.00001 still gives 50 frames, while 2.5
            // gives 3.
            for (int i = 0; i < frames; ++i)
                HeadlessFrame(options.dt);
            if (Screenshot::Save(options.screenshot, Screen::windowWidth(), Screen::windowHeight(),
                                 error)) {
                std::cout << "screenshot " << options.screenshot << "\n";
            } else {
                std::cerr << "orbitrun: " << error << "\n";
                status = 1;
            }
        } else {
            // A negative count means the default of 600; zero runs no frame.
            const int frames = options.frames >= 0 ? options.frames : 600;
            for (int i = 0; i < frames; ++i)
                HeadlessFrame(options.dt);
        }
    }
    engine.Quit();
    Audio::CloseDevice();
    return status;
}

}  // namespace orbit
