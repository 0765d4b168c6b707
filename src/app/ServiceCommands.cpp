// The console's service commands: `haptics` and `analytics` print what the game asked of the
// vibration and analytics services since the last time they were printed; `haptics on|off`
// flips the global switch as the game's toggle does.

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/Console.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/Audio.h"
#include "platform/haptics/Haptics.h"

namespace orbit {
namespace {

// The constant false lets a command set its message and return in one statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Prints the entries of a bounded journal recorded after `cursor`; `total` counts every entry
// ever recorded, so entries dropped from the front are skipped rather than printed twice.
template <class T, class Describe>
void PrintNew(Console& c, const char* label, const std::vector<T>& kept, size_t total,
              size_t& cursor, bool all, Describe describe) {
    // The number of the oldest entry still kept, counting from the first ever recorded. With 100
    // recorded and 64 kept it is 36: a cursor at 20 starts printing at 36, and one at 90 starts at
    // kept[54]. `total` must not be below the kept count, or the unsigned subtraction wraps.
    const size_t firstKept = total - kept.size();
    const size_t from = all ? firstKept : std::max(cursor, firstKept);
    if (from >= total)
        c.out() << label << " = none\n";
    for (size_t i = from; i < total; ++i)
        c.out() << label << " = " << describe(kept[i - firstKept]) << "\n";
    // This also happens after `all`, so a plain call right after it prints none until something
    // new is recorded.
    cursor = total;
}

bool HapticsCommand(Console& c, const ConsoleArgs& a, std::string& e) {
    // Static, so the position lasts from one call to the next. The analytics and sounds commands
    // hold cursors of their own, and printing one journal doesn't advance the others.
    static size_t cursor = 0;
    if (a.size() > 2)
        return Fail(e, "usage: haptics [all|on|off|state]");
    const std::string what = a.size() == 2 ? a[1] : "";
    // Switching and `state` return before PrintNew, so they leave the cursor alone and the unread
    // entries are still printed by the next plain call.
    if (what == "on" || what == "off") {
        Haptics::SetEnabled(what == "on");
        return true;
    }
    if (what == "state") {
        c.out() << "haptics.enabled = " << (Haptics::enabled() ? "true" : "false") << "\n";
        return true;
    }
    if (!what.empty() && what != "all")
        return Fail(e, "usage: haptics [all|on|off|state]");
    PrintNew(c, "haptic", Haptics::records(), Haptics::totalRecorded(), cursor, what == "all",
             [](const HapticRecord& r) { return r.Describe(); });
    return true;
}

bool AnalyticsCommand(Console& c, const ConsoleArgs& a, std::string& e) {
    static size_t cursor = 0;
    // Once this test is passed, a second word can only be `all`, which is why the call below uses
    // the word count as its flag.
    if (a.size() > 2 || (a.size() == 2 && a[1] != "all"))
        return Fail(e, "usage: analytics [all]");
    PrintNew(c, "analytics", Analytics::history(), Analytics::totalSent(), cursor, a.size() == 2,
             [](const AnalyticsEvent& ev) { return ev.Describe(); });
    return true;
}

std::string DescribePlay(const SoundPlay& p) {
    std::ostringstream s;
    // The sound's value is used directly as an index, so the names must stand in the order of the
    // enum with one for each sound. Fixed notation with two digits prints a pitch of 1 as 1.00.
    s << EnumNames<SoundId>::names[size_t(p.sound)] << " pitch " << std::fixed
      << std::setprecision(2) << p.pitch << (p.played ? " played" : " muted");
    return s.str();
}

// Works as the analytics command does, with a named function to describe entries instead of a
// lambda.
bool SoundsCommand(Console& c, const ConsoleArgs& a, std::string& e) {
    static size_t cursor = 0;
    if (a.size() > 2 || (a.size() == 2 && a[1] != "all"))
        return Fail(e, "usage: sounds [all]");
    PrintNew(c, "sound", Audio::records(), Audio::totalRecorded(), cursor, a.size() == 2,
             DescribePlay);
    return true;
}

const ConsoleCommandRegistrar kCommands[] = {
    ConsoleCommandRegistrar({"haptics", "haptics [all|on|off|state]",
                             "print the vibrations asked for since the last 'haptics' (all: "
                             "every one kept), or switch haptics on or off",
                             HapticsCommand}),
    ConsoleCommandRegistrar({"analytics", "analytics [all]",
                             "print the analytics events sent since the last 'analytics'",
                             AnalyticsCommand}),
    ConsoleCommandRegistrar({"sounds", "sounds [all]",
                             "print the sounds played since the last 'sounds' (muted ones too)",
                             SoundsCommand}),
};

}  // namespace
}  // namespace orbit
