// The page's window into a running browser game: `orbit_query("get PlayerController.canMove")`
// runs one console line against the live game and returns what it printed, so a browser test
// reads the game's state the way a console script does. Lines that step frames do nothing here:
// the browser runs the frames.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <sstream>
#include <string>

#include "app/Console.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* orbit_query(const char* line) {
    static std::string answer;
    std::ostringstream out;
    std::ostringstream err;
    orbit::Console console(out, err, 1.0f / 60.0f, [] {});
    console.RunLine(line ? line : "", 1);
    answer = out.str() + err.str();
    return answer.c_str();
}

#endif
