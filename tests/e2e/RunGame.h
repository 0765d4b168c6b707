#pragma once
// Runs the real orbitrun program headless with a script and collects what it prints.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The script line that taps TAP TO START, in the middle of the prompt on a 9:16 screen; a macro
// so that it joins the string literals of the scripts around it.
#define ORBIT_TAP_TO_START "tap 0.5 0.25\n"
// Level 1 from the start: through its gates to its fuel gate, the line every test that flies the
// level shares (each goes on from there its own way).
#define ORBIT_STEER_TO_LEVEL_1_FUEL_GATE \
    "steer -2.2 3.2\n"                   \
    "steer -2.2 2.6\n"                   \
    "steer 0 3.0\n"                      \
    "steer -2.2 3.2\n"

namespace orbit::testing {

struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("orbitrun-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `script` with a store file in `dir`; extra arguments are appended as written.
inline GameRun RunScript(const std::filesystem::path& dir, const std::string& script,
                         const std::string& extraArgs = "", const std::string& env = "") {
    const auto scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string cmd = env + " " + std::string(ORBIT_EXECUTABLE) + " --headless --store " +
                            (dir / "settings.db").string() + " --script " + scriptFile.string() +
                            " " + extraArgs + " > " + (dir / "out.txt").string() + " 2> " +
                            (dir / "err.txt").string();
    GameRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(dir / "out.txt");
    run.err = ReadFile(dir / "err.txt");
    return run;
}

// Runs the program headless with a store file in `dir` and the arguments as written.
inline GameRun RunProgram(const std::filesystem::path& dir, const std::string& args,
                          const std::string& env = "") {
    const std::string cmd = env + " " + std::string(ORBIT_EXECUTABLE) + " --headless --store " +
                            (dir / "settings.db").string() + " " + args + " > " +
                            (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    GameRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(dir / "out.txt");
    run.err = ReadFile(dir / "err.txt");
    return run;
}

// The console's answers in the order they were printed, as "PATH = VALUE".
inline std::vector<std::string> AnswerLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.find(" = ") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

}  // namespace orbit::testing
