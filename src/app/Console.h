#pragma once
// The console: drives a game from a script, one command a line, `#` starts a comment. Answers go
// to the output, one line each ("PATH.FIELD = VALUE"); a bad line prints "error: line N: ..." on
// the error stream and stops the script with status 1. Modules add their own commands with
// Console::Register (see the README for the list).

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace orbit {

class Console;

struct ConsoleArgs {
    std::vector<std::string> tokens;  // tokens[0] is the command
    std::vector<std::string> rest;    // rest[i]: the raw line from token i on
    size_t size() const { return tokens.size(); }
    const std::string& operator[](size_t i) const { return tokens[i]; }
};

struct ConsoleCommand {
    std::string name;
    std::string usage;
    std::string help;
    // Writes answers to console.out(); on failure sets `error` and returns false.
    std::function<bool(Console& console, const ConsoleArgs& args, std::string& error)> run;
};

class Console {
public:
    // `step` runs one frame of the game; `frameDt` is the fixed frame time.
    Console(std::ostream& out, std::ostream& err, float frameDt, std::function<void()> step);

    static void Register(ConsoleCommand command);
    static const std::vector<ConsoleCommand>& Commands();

    // Runs one line; false (with the error printed) when it failed.
    bool RunLine(const std::string& line, int lineNumber);
    // Runs every line; 0 when all succeeded, 1 at the first failure, 0 after `quit`.
    int RunScript(std::istream& in);

    std::ostream& out() { return out_; }
    float frameDt() const { return frameDt_; }
    void StepFrames(int frames);
    void RequestQuit() { quit_ = true; }
    // The log lines already printed by `log`.
    size_t& logCursor() { return logCursor_; }

    static std::vector<std::string> Tokenize(const std::string& line,
                                             std::vector<std::string>* rest);
    // The line up to a '#' outside a quoted token.
    static std::string StripComment(const std::string& line);

    // The longest time one command may run the game for: an hour of frames.
    static constexpr float kMaxSeconds = 3600.0f;
    // Frames of the fixed frame time that cover SECONDS (0 to kMaxSeconds); false for anything
    // else, NaN and infinities included.
    bool SecondsToFrames(const std::string& text, int& frames) const;

private:
    std::ostream& out_;
    std::ostream& err_;
    float frameDt_;
    std::function<void()> step_;
    bool quit_ = false;
    size_t logCursor_ = 0;
};

// Registers a command from a static initialiser in a source file of the app.
struct ConsoleCommandRegistrar {
    explicit ConsoleCommandRegistrar(ConsoleCommand command) {
        Console::Register(std::move(command));
    }
};

}  // namespace orbit
