#include <fstream>
#include <iostream>

#include "app/App.h"
#include "app/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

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
        engine.LoadSceneNow(0);
        const int frames = options.frames >= 0 ? options.frames : 600;
        for (int i = 0; i < frames; ++i)
            HeadlessFrame(options.dt);
    }
    engine.Quit();
    return status;
}

}  // namespace orbit
