#include <cstdio>

#include "app/App.h"

int main(int argc, char** argv) {
    orbit::Options options;
    std::string error;
    if (!orbit::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "orbitrun: %s\n%s", error.c_str(), orbit::UsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(orbit::UsageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("orbitrun %s\n", ORBIT_VERSION);
        return 0;
    }
    if (!orbit::SetUpGame(options))
        return 1;
    return options.headless ? orbit::RunHeadless(options) : orbit::RunWindowed(options);
}
