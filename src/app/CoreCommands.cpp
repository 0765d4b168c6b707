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

const ConsoleCommandRegistrar kFrames{
    {"frames", "frames N", "run N frames", [](Console& c, const ConsoleArgs& a, std::string& e) {
         int n = 0;
         if (a.size() != 2 || !ParseCount(a[1], n))
             return e = "usage: frames N", false;
         c.StepFrames(n);
         return true;
     }}};

const ConsoleCommandRegistrar kWait{{"wait", "wait SECONDS",
                                     "run frames of the fixed frame time until SECONDS have passed",
                                     [](Console& c, const ConsoleArgs& a, std::string& e) {
                                         float s = 0;
                                         if (a.size() != 2 || !ParseFloatText(a[1], s) || s < 0)
                                             return e = "usage: wait SECONDS", false;
                                         c.StepFrames(int(std::ceil(s / c.frameDt() - 1e-4)));
                                         return true;
                                     }}};

const ConsoleCommandRegistrar kLoad{
    {"load", "load [INDEX]",
     "load (or reload) the scene with that build index; the current one, or 0, by default",
     [](Console&, const ConsoleArgs& a, std::string& e) {
         Engine& engine = Engine::Get();
         int index = engine.activeSceneIndex() < 0 ? 0 : engine.activeSceneIndex();
         if (a.size() > 2 || (a.size() == 2 && !ParseCount(a[1], index))) {
             return e = "usage: load [INDEX]", false;
         }
         if (!engine.HasScene(index))
             return e = "no scene with build index " + std::to_string(index), false;
         engine.LoadSceneNow(index);
         return true;
     }}};

const ConsoleCommandRegistrar kSeed{{"seed", "seed N", "seed the random source",
                                     [](Console&, const ConsoleArgs& a, std::string& e) {
                                         int n = 0;
                                         if (a.size() != 2 || !ParseIntText(a[1], n))
                                             return e = "usage: seed N", false;
                                         Random::InitState(uint32_t(n));
                                         return true;
                                     }}};

const ConsoleCommandRegistrar kLog{{"log", "log",
                                    "print the log lines written since the last 'log'",
                                    [](Console& c, const ConsoleArgs&, std::string&) {
                                        const auto& lines = Log::Captured();
                                        size_t& cursor = c.logCursor();
                                        if (cursor > lines.size())
                                            cursor = 0;
                                        for (; cursor < lines.size(); ++cursor) {
                                            c.out() << "[" << LogLevelName(lines[cursor].level)
                                                    << "] " << lines[cursor].text << "\n";
                                        }
                                        return true;
                                    }}};

const ConsoleCommandRegistrar kGet{{"get", "get PATH.FIELD", "print a field or property",
                                    [](Console& c, const ConsoleArgs& a, std::string& e) {
                                        std::string path, member, value;
                                        if (a.size() != 2 || !SplitMemberPath(a[1], path, member))
                                            return e = "usage: get PATH.FIELD", false;
                                        ConsoleTarget target;
                                        if (!FindConsoleTarget(path, target, e) ||
                                            !GetMemberText(target, member, value, e))
                                            return false;
                                        c.out() << a[1] << " = " << value << "\n";
                                        return true;
                                    }}};

const ConsoleCommandRegistrar kSet{{"set", "set PATH.FIELD VALUE", "write a field or property",
                                    [](Console&, const ConsoleArgs& a, std::string& e) {
                                        std::string path, member;
                                        if (a.size() < 3 || !SplitMemberPath(a[1], path, member))
                                            return e = "usage: set PATH.FIELD VALUE", false;
                                        std::string value = a.size() == 3 ? a[2] : a.rest[2];
                                        ConsoleTarget target;
                                        return FindConsoleTarget(path, target, e) &&
                                               SetMemberText(target, member, value, e);
                                    }}};

const ConsoleCommandRegistrar kCall{{"call", "call PATH.METHOD [ARGS]", "call a public handler",
                                     [](Console& c, const ConsoleArgs& a, std::string& e) {
                                         std::string path, member;
                                         if (a.size() < 2 || !SplitMemberPath(a[1], path, member))
                                             return e = "usage: call PATH.METHOD [ARGS]", false;
                                         ConsoleTarget target;
                                         if (!FindConsoleTarget(path, target, e))
                                             return false;
                                         std::vector<std::string> args(a.tokens.begin() + 2,
                                                                       a.tokens.end());
                                         std::optional<std::string> result;
                                         if (!CallMember(target, member, args, result, e))
                                             return false;
                                         if (result)
                                             c.out() << a[1] << " = " << *result << "\n";
                                         return true;
                                     }}};

void DumpObject(std::ostream& out, const GameObject& go, int depth) {
    out << std::string(depth * 2, ' ') << go.name << (go.activeSelf() ? "" : " (inactive)") << " [";
    bool first = true;
    for (const auto& comp : go.components()) {
        if (comp.get() == go.transform())
            continue;
        out << (first ? "" : ", ") << comp->TypeName() << (comp->enabled() ? "" : " (off)");
        first = false;
    }
    out << "]\n";
    for (Transform* child : go.transform()->children())
        DumpObject(out, *child->gameObject(), depth + 1);
}

const ConsoleCommandRegistrar kScene{{"scene", "scene [PATH]", "print the object tree",
                                      [](Console& c, const ConsoleArgs& a, std::string& e) {
                                          if (a.size() == 2) {
                                              GameObject* go = GameObject::Find(a[1], true);
                                              if (!go)
                                                  return e = "no object '" + a[1] + "'", false;
                                              DumpObject(c.out(), *go, 0);
                                              return true;
                                          }
                                          for (Transform* root : Engine::Get().RootTransforms())
                                              DumpObject(c.out(), *root->gameObject(), 0);
                                          return true;
                                      }}};

const ConsoleCommandRegistrar kHelp{
    {"help", "help", "list the commands", [](Console& c, const ConsoleArgs&, std::string&) {
         for (const ConsoleCommand& cmd : Console::Commands()) {
             c.out() << cmd.usage << "  -- " << cmd.help << "\n";
         }
         return true;
     }}};

const ConsoleCommandRegistrar kQuit{
    {"quit", "quit", "stop the script here", [](Console& c, const ConsoleArgs&, std::string&) {
         c.RequestQuit();
         return true;
     }}};

}  // namespace
}  // namespace orbit
