// The console's autoplay command: the autoplayer plays LEVELS levels (default 1) of the loaded
// scene through touch events, a frame at a time, and prints how many it won; a stuck game fails
// the line with the watchdog's report.

#include <ostream>

#include "app/Console.h"
#include "app/autoplay/Autoplay.h"
#include "director/EX_GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Field.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"

namespace orbit {
namespace {

bool AutoplayCommand(Console& c, const ConsoleArgs& a, std::string& e) {
    int levels = 1;
    if (a.size() > 2 ||
        (a.size() == 2 && (!ParseIntText(a[1], levels) || levels < 1 || levels > 100000)))
        return e = "usage: autoplay [LEVELS] (1 to 100000)", false;
    if (!FindObjectOfType<EX_GameManager>())
        return e = "autoplay: no game scene is loaded (run 'load' first)", false;
    if (Input::IsContactDown(0))
        return e = "autoplay: touch 0 is already down", false;
    autoplay::Autoplay player(Random::seed(), levels);
    const float dt = c.frameDt();
    while (!player.done()) {
        player.BeforeFrame(dt);
        c.StepFrames(1);
        player.AfterFrame(dt);
    }
    if (player.stuck())
        return e = "autoplay: " + player.stuckReport(), false;
    c.out() << "autoplay = " << player.levelsWon() << " levels won\n";
    return true;
}

const ConsoleCommandRegistrar kAutoplay{
    {"autoplay", "autoplay [LEVELS]",
     "play LEVELS levels (default 1) by touch, as a player would; fails when the game is stuck "
     "for 60 s",
     AutoplayCommand}};

}  // namespace
}  // namespace orbit
