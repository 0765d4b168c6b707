#include "app/Options.h"

#include "platform/core/Field.h"

namespace orbit {

const char* UsageText() {
    return "usage: orbitrun [options]\n"
           "  --headless           run without a window or GPU, at a fixed frame time\n"
           "  --script FILE        run console commands from FILE ('-' = standard input)\n"
           "  --dt SECONDS         frame time of headless runs (default 1/60)\n"
           "  --seed N             seed the random source\n"
           "  --frames N           headless without a script: run N frames, then stop\n"
           "  --store PATH         the settings file (default "
           "$XDG_DATA_HOME/orbitrun/settings.db;\n"
           "                       the ORBITRUN_STORE variable does the same)\n"
           "  --assets DIR         the assets folder (default: assets next to the program)\n"
           "  --size WxH           window size in pixels (default 540x960)\n"
           "  --screenshot FILE    write a PNG of the frame after --after seconds\n"
           "  --after SECONDS      when to take the screenshot (default 1)\n"
           "  --demo               show the renderer's demo scene\n"
           "  --help, --version\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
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
            o.help = true;
        } else if (a == "--demo") {
            o.demo = true;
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
            if (!ParseIntText(v, n) || (a == "--frames" && n < 0)) {
                error = a + " wants a whole number, not '" + v + "'";
                return false;
            }
            if (a == "--seed") {
                o.seed = uint32_t(n);
            } else {
                o.frames = n;
            }
        } else if (a == "--size") {
            if (!value(v))
                return false;
            const size_t x = v.find('x');
            int w = 0, h = 0;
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
    return true;
}

}  // namespace orbit
