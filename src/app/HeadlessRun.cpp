#include <cmath>
#include <fstream>
#include <iostream>

#include "app/App.h"
#include "app/Console.h"
#include "app/DemoScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Screenshot.h"

namespace orbit {

void HeadlessFrame(float dt) {
    Engine::Get().Frame(dt);
}

int RunHeadless(const Options& options) {
    if (options.seed)
        Random::InitState(*options.seed);
    Engine& engine = Engine::Get();
    int status = 0;
    if (!options.script.empty()) {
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
            for (int i = 0; i < frames; ++i)
                HeadlessFrame(options.dt);
            std::string error;
            if (Screenshot::Save(options.screenshot, Screen::width(), Screen::height(), error)) {
                std::cout << "screenshot " << options.screenshot << "\n";
            } else {
                std::cerr << "orbitrun: " << error << "\n";
                status = 1;
            }
        } else {
            const int frames = options.frames >= 0 ? options.frames : 600;
            for (int i = 0; i < frames; ++i)
                HeadlessFrame(options.dt);
        }
    }
    engine.Quit();
    return status;
}

}  // namespace orbit
