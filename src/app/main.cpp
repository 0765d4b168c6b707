#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/App.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // One heap for all threads. The driver's raster threads and the start-up loaders would each
    // get one of their own, whose spare room adds up to half a megabyte; they allocate little,
    // so sharing one costs no measurable time.
    mallopt(M_ARENA_MAX, 1);
#endif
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
