/*
 * Reads argv from left to right in one pass, storing each option in the Options struct, then
 * checks the combinations that no single option can judge. A branch that meets a bad value fills
 * the error text and returns false at once, so the first mistake is the one reported, and options
 * accepted before it stay written in the struct. An option given twice keeps its last value, and
 * one not given keeps whatever the struct held on entry.
 */
#include "app/Options.h"

#include "platform/core/Field.h"

namespace orbit {
namespace {

// Cuts the text at its first three commas and takes everything after the third as the last number.
// For "90,0,60,0" the pieces start at 0, 3, 5 and 8. Numbers are stored as they pass, so a failure
// at the third leaves the first two changed in `out`.
bool ParseSafeArea(const std::string& text, int (&out)[4]) {
    size_t from = 0;
    for (int k = 0; k < 4; ++k) {
        // The last piece has no comma after it, so the end of the text stands in for one. If the
        // text ends with the third comma, `from` equals the text's size, where substr gives an
        // empty string rather than throwing.
        const size_t comma = k < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos)
            return false;
        int n = 0;
        if (!ParseIntText(text.substr(from, comma - from), n) || n < 0 || n > 4096)
            return false;
        out[k] = n;
        from = comma + 1;
    }
    return true;
}

}  // namespace

// Returns a string literal, so the pointer stays valid for the whole run and the caller frees
// nothing. The defaults quoted for --dt, --size, --after and --levels are also initializers in
// Options; change both together.
const char* UsageText() {
    return "usage: orbitrun [options]\n"
           "  --headless           run without a window or GPU, at a fixed frame time\n"
           "  --script FILE        run console commands from FILE ('-' = standard input)\n"
           "  --dt SECONDS         frame time of headless runs (default 1/60)\n"
           "  --seed N             seed the random source\n"
           "  --frames N           stop after N frames (headless: default 600; windowed: N shown)\n"
           "  --store PATH         the settings file (default "
           "$XDG_DATA_HOME/orbitrun/settings.db;\n"
           "                       the ORBITRUN_STORE variable does the same)\n"
           "  --assets DIR         the assets folder (default: assets next to the program)\n"
           "  --size WxH           window size in pixels (default 540x960)\n"
           "  --screenshot FILE    write a PNG of the frame after --after seconds\n"
           "  --after SECONDS      when to take the screenshot (default 1)\n"
           "  --demo               show the renderer's demo scene\n"
           "  --audio              headless: play sound on the output device, at real time\n"
           "  --safe-area T,R,B,L  pixels covered at the top, right, bottom and left (a\n"
           "                       notch, rounded corners); the HUD stays inside the rest\n"
           "  --autoplay           play by itself (hangar, run, level end) through touches\n"
           "  --levels N           autoplay: levels to win before it stops (default 20;\n"
           "                       0 = no end); a stuck game ends it with status 1\n"
           "  --progression FILE   autoplay: write a CSV row per level to FILE and its plot\n"
           "                       beside it as a PNG\n"
           "  --record FILE        write the run's input events as a replay file\n"
           "  --replay FILE        play a replay file back (in memory; the store on disk is\n"
           "                       not touched) and print the state hash at its end\n"
           "  --help, --version\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the current option and moves `i` onto it, so the loop doesn't
        // read it as an option of its own. The argument is accepted even if it begins with a dash,
        // which is how --script can receive '-'.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Only a flag is set and parsing goes on, so a bad option later in the line still
            // makes the whole call fail.
            o.help = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--audio") {
            o.audio = true;
        } else if (a == "--safe-area") {
            if (!value(v))
                return false;
            if (!ParseSafeArea(v, o.safeArea)) {
                error =
                    "--safe-area wants four whole numbers of pixels T,R,B,L (0 to 4096), "
                    "like 90,0,60,0, not '" +
                    v + "'";
                return false;
            }
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--progression" || a == "--record" || a == "--replay") {
            // The target field is chosen before the call. The branch admits three names, so
            // whatever is neither --record nor --replay is --progression.
            if (!value(a == "--record" ? o.recordPath
                                       : (a == "--replay" ? o.replayPath : o.progressionPath)))
                return false;
        } else if (a == "--levels") {
            int n = 0;
            if (!value(v))
                return false;
            // Zero is let through because it means autoplay without an end.
            if (!ParseIntText(v, n) || n < 0 || n > 1000000) {
                error = "--levels wants a whole number from 0 to 1000000, not '" + v + "'";
                return false;
            }
            o.levels = n;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--script") {
            if (!value(o.script))
                return false;
        } else if (a == "--store") {
            if (!value(o.storePath))
                return false;
        } else if (a == "--assets") {
            if (!value(o.assetsPath))
                return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot))
                return false;
        } else if (a == "--dt" || a == "--after") {
            float f = 0;
            if (!value(v))
                return false;
            // A frame longer than a second is no frame time; no run waits more than an hour.
            const float most = a == "--dt" ? 1.0f : 3600.0f;
            // The comparisons are negated so that a NaN, for which each of them is false, is
            // refused. Zero passes for --after but not for --dt, and 1.5 is too long for --dt but
            // fine for --after.
            if (!ParseFloatText(v, f) || !(f > 0 || (a == "--after" && f == 0)) || !(f <= most)) {
                error = a + " wants a number of seconds above 0 and at most " +
                        (a == "--dt" ? std::string("1") : std::string("3600")) + ", not '" + v +
                        "'";
                return false;
            }
            (a == "--dt" ? o.dt : o.screenshotAfterSec) = f;
        } else if (a == "--seed" || a == "--frames") {
            int n = 0;
            if (!value(v))
                return false;
            // A negative number is refused for --frames but not for --seed, so a negative `frames`
            // still tells that the option was not given.
            if (!ParseIntText(v, n) || (a == "--frames" && n < 0)) {
                error = a + " wants a whole number, not '" + v + "'";
                return false;
            }
            if (a == "--seed") {
                // The cast wraps modulo 2^32, so --seed -1 gives 4294967295. The field is
                // optional: assigning 0 also counts as a given seed.
                o.seed = uint32_t(n);
            } else {
                o.frames = n;
            }
        } else if (a == "--size") {
            if (!value(v))
                return false;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // The npos test has to come first. Without it, "540" would be read whole as the width
            // and, since npos + 1 wraps to 0, whole again as the height. In "540x960" the x is at
            // 3, so the height starts at 4.
            if (x == std::string::npos || !ParseIntText(v.substr(0, x), w) ||
                !ParseIntText(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size wants WIDTHxHEIGHT in pixels, like 540x960, not '" + v + "'";
                return false;
            }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // These checks wait until the loop is over because the options may come in any order.
    if (!o.replayPath.empty() && (o.autoplay || !o.recordPath.empty() || !o.script.empty())) {
        error = "--replay plays recorded input; it cannot go with --autoplay, --record or --script";
        return false;
    }
    if (o.autoplay && !o.script.empty()) {
        error =
            "--autoplay plays by itself; a script runs the console's 'autoplay' command instead";
        return false;
    }
    return true;
}

}  // namespace orbit
