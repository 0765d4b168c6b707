// The console's engine commands: frames, wait, load, seed, log, get, set, call, scene, help, quit.

#include <cmath>
#include <iostream>

#include "app/Console.h"
#include "app/ConsoleTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace orbit {
namespace {

bool ParseCount(const std::string& text, int& n) {
    return ParseIntText(text, n) && n >= 0;
}

// Returns false so that a command can set its message and fail in one return statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool Frames(Console& c, const ConsoleArgs& a, std::string& e) {
    int n = 0;
    if (a.size() != 2 || !ParseCount(a[1], n))
        return Fail(e, "usage: frames N");
    c.StepFrames(n);
    return true;
}

bool Wait(Console& c, const ConsoleArgs& a, std::string& e) {
    int frames = 0;
    if (a.size() != 2 || !c.SecondsToFrames(a[1], frames))
        return Fail(e, "usage: wait SECONDS (0 to 3600)");
    c.StepFrames(frames);
    return true;
}

bool Load(Console&, const ConsoleArgs& a, std::string& e) {
    Engine& engine = Engine::Get();
    // A negative active index means no scene is active, and the default is then 0. An argument
    // overwrites this value.
    int index = engine.activeSceneIndex() < 0 ? 0 : engine.activeSceneIndex();
    if (a.size() > 2 || (a.size() == 2 && !ParseCount(a[1], index))) {
        return Fail(e, "usage: load [INDEX]");
    }
    // Tested before the load, so a bad index leaves the current scene as it was.
    if (!engine.HasScene(index))
        return Fail(e, "no scene with build index " + std::to_string(index));
    engine.LoadSceneNow(index);
    return true;
}

bool Seed(Console&, const ConsoleArgs& a, std::string& e) {
    int n = 0;
    if (a.size() != 2 || !ParseIntText(a[1], n))
        return Fail(e, "usage: seed N");
    // A negative seed wraps round to unsigned: -1 becomes 4294967295.
    Random::InitState(uint32_t(n));
    return true;
}

bool PrintLog(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() != 1)
        return Fail(e, "usage: log");
    // The cursor counts lines since the capture began, dropped ones included.
    const auto& lines = Log::Captured();
    const size_t dropped = Log::CaptureDropped();
    size_t& cursor = c.logCursor();
    // A cursor beyond the present count means the capture has started over, so printing begins
    // again at its first line.
    if (cursor > dropped + lines.size())
        cursor = 0;
    for (size_t i = cursor > dropped ? cursor - dropped : 0; i < lines.size(); ++i) {
        c.out() << "[" << LogLevelName(lines[i].level) << "] " << lines[i].text << "\n";
    }
    cursor = dropped + lines.size();
    return true;
}

bool Get(Console& c, const ConsoleArgs& a, std::string& e) {
    std::string path, member, value;
    if (a.size() != 2 || !SplitMemberPath(a[1], path, member))
        return Fail(e, "usage: get PATH.FIELD");
    ConsoleTarget target;
    if (!FindConsoleTarget(path, target, e) || !GetMemberText(target, member, value, e))
        return false;
    c.out() << a[1] << " = " << value << "\n";
    return true;
}

bool Set(Console&, const ConsoleArgs& a, std::string& e) {
    std::string path, member;
    if (a.size() < 3 || !SplitMemberPath(a[1], path, member)) {
        return Fail(e, "usage: set PATH.FIELD VALUE");
    }
    // A single value token is taken with its quotes removed. Several are taken as the raw rest of
    // the line, so set A/B.text Level 2 go writes Level 2 go with its inner spacing kept.
    const std::string value = a.size() == 3 ? a[2] : a.rest[2];
    ConsoleTarget target;
    return FindConsoleTarget(path, target, e) && SetMemberText(target, member, value, e);
}

bool Call(Console& c, const ConsoleArgs& a, std::string& e) {
    std::string path, member;
    if (a.size() < 2 || !SplitMemberPath(a[1], path, member)) {
        return Fail(e, "usage: call PATH.METHOD [ARGS]");
    }
    ConsoleTarget target;
    if (!FindConsoleTarget(path, target, e))
        return false;
    // The first two tokens are the command and the path. The size check above keeps this range
    // valid, and it is empty for a call without arguments.
    const std::vector<std::string> args(a.tokens.begin() + 2, a.tokens.end());
    std::optional<std::string> result;
    if (!CallMember(target, member, args, result, e))
        return false;
    // A call that gives no value leaves this empty and prints nothing.
    if (result)
        c.out() << a[1] << " = " << *result << "\n";
    return true;
}

// Prints one object a line, then recurses into its children two spaces deeper, as in: Hud
// (inactive) [Canvas, Image (off)]. The mark shows the object's own switch, so a child of an
// inactive parent can appear without it.
void DumpObject(std::ostream& out, const GameObject& go, int depth) {
    out << std::string(depth * 2, ' ') << go.name << (go.activeSelf() ? "" : " (inactive)") << " [";
    const char* sep = "";
    for (const auto& comp : go.components()) {
        // Comparing pointers rather than type names leaves out the object's transform whether it
        // is a plain Transform or a RectTransform.
        if (comp.get() == go.transform())
            continue;
        out << sep << comp->TypeName() << (comp->enabled() ? "" : " (off)");
        sep = ", ";
    }
    out << "]\n";
    for (Transform* child : go.transform()->children())
        DumpObject(out, *child->gameObject(), depth + 1);
}

bool Scene(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() > 2)
        return Fail(e, "usage: scene [PATH]");
    if (a.size() == 2) {
        GameObject* go = GameObject::Find(a[1], true);
        if (!go)
            return Fail(e, "no object '" + a[1] + "'");
        DumpObject(c.out(), *go, 0);
        return true;
    }
    for (Transform* root : Engine::Get().RootTransforms())
        DumpObject(c.out(), *root->gameObject(), 0);
    return true;
}

bool Help(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() > 2)
        return Fail(e, "usage: help [PATH.FIELD]");
    if (a.size() == 2) {
        std::string path, member, line;
        ConsoleTarget target;
        if (!SplitMemberPath(a[1], path, member))
            return Fail(e, "usage: help [PATH.FIELD]");
        if (!FindConsoleTarget(path, target, e) || !DescribeMember(target, member, line, e))
            return false;
        c.out() << a[1] << " = " << line << "\n";
        return true;
    }
    // Commands come in the order they were registered. Those below keep their array order, but
    // commands from other source files may stand before or after them.
    for (const ConsoleCommand& cmd : Console::Commands()) {
        c.out() << cmd.usage << "  -- " << cmd.help << "\n";
    }
    return true;
}

bool Quit(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() != 1)
        return Fail(e, "usage: quit");
    // Only sets a flag: this line still ends normally, and RunScript then stops with status 0.
    c.RequestQuit();
    return true;
}

// Constructing the array is what registers the commands, during static initialisation. Each entry
// gives the name RunLine matches, the usage and help texts that Help prints, and the function to
// run, in that order.
const ConsoleCommandRegistrar kCommands[] = {
    ConsoleCommandRegistrar({"frames", "frames N", "run N frames", Frames}),
    ConsoleCommandRegistrar({"wait", "wait SECONDS",
                             "run frames of the fixed frame time until SECONDS have passed", Wait}),
    ConsoleCommandRegistrar({"load", "load [INDEX]",
                             "load (or reload) a scene by build index; the current one, or 0",
                             Load}),
    ConsoleCommandRegistrar({"seed", "seed N", "seed the random source", Seed}),
    ConsoleCommandRegistrar(
        {"log", "log", "print the log lines written since the last 'log'", PrintLog}),
    ConsoleCommandRegistrar({"get", "get PATH.FIELD", "print a field or property", Get}),
    ConsoleCommandRegistrar({"set", "set PATH.FIELD VALUE", "write a field or property", Set}),
    ConsoleCommandRegistrar({"call", "call PATH.METHOD [ARGS]", "call a public handler", Call}),
    ConsoleCommandRegistrar({"scene", "scene [PATH]", "print the object tree", Scene}),
    ConsoleCommandRegistrar(
        {"help", "help [PATH.FIELD]", "list the commands, or say what a field means", Help}),
    ConsoleCommandRegistrar({"quit", "quit", "stop the script here", Quit}),
};

}  // namespace
}  // namespace orbit
