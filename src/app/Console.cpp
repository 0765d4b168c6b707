/*
 * Reads script lines, cuts their comments, splits them into tokens and hands them to the command
 * registered under the first token. RunScript feeds RunLine one line at a time; RunLine passes the
 * stripped text through Tokenize, looks the command up in the shared registry and reports failures
 * on the error stream. Commands call back into the Console to step frames or ask to quit, and the
 * quit flag ends both the frame loop and the script loop.
 */
#include "app/Console.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <sstream>

#include "platform/core/Field.h"

namespace orbit {
namespace {
// A function-local static is built at its first use, so registrars in other source files can add
// commands during static initialisation, in whatever order those files run.
std::vector<ConsoleCommand>& Registry() {
    static std::vector<ConsoleCommand> commands;
    return commands;
}
}  // namespace

Console::Console(std::ostream& out, std::ostream& err, float frameDt, std::function<void()> step)
    : out_(out), err_(err), frameDt_(frameDt), step_(std::move(step)) {}

void Console::Register(ConsoleCommand command) {
    auto& r = Registry();
    // A repeated name replaces the earlier command in its old place, so names stay unique and the
    // listing order holds.
    auto it = std::find_if(r.begin(), r.end(), [&](auto& c) { return c.name == command.name; });
    if (it != r.end()) {
        *it = std::move(command);
    } else {
        r.push_back(std::move(command));
    }
}

const std::vector<ConsoleCommand>& Console::Commands() {
    return Registry();
}

void Console::StepFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i)
        step_();
}

std::vector<std::string> Console::Tokenize(const std::string& line,
                                           std::vector<std::string>* rest) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size())
            break;
        // The raw tail keeps the token's opening quote and loses only trailing blanks. It is
        // pushed once per token, so both lists share their indexes.
        if (rest) {
            std::string r = line.substr(i);
            while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back())))
                r.pop_back();
            rest->push_back(r);
        }
        std::string token;
        // A quote opens only at a token's start: "a b"c gives a b and then c, while x"y stays one
        // token. An unclosed quote runs to the end of the line.
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                token += line[i++];
            }
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                token += line[i++];
            }
        }
        tokens.push_back(token);
    }
    return tokens;
}

std::string Console::StripComment(const std::string& line) {
    // The same rules as Tokenize: a quote opens only where a token starts (right after a closing
    // quote too), and inside quotes a backslash takes the next character as it is, so an escaped
    // quote cannot end the string.
    bool quoted = false, tokenStart = true;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false, tokenStart = true;
            continue;
        }
        if (c == '#')
            return line.substr(0, i);
        if (std::isspace(static_cast<unsigned char>(c))) {
            tokenStart = true;
        } else {
            quoted = c == '"' && tokenStart;
            tokenStart = false;
        }
    }
    return line;
}

bool Console::SecondsToFrames(const std::string& text, int& frames) const {
    float seconds = 0;
    if (!ParseFloatText(text, seconds) || !(seconds >= 0 && seconds <= kMaxSeconds))
        return false;
    // Rounds up to whole frames, less a small tolerance so that float error cannot add one: at
    // 1/60 s a frame, 0.51 s is 30.6 and gives 31, while 30.00001 stays 30.
    frames = int(std::ceil(seconds / frameDt_ - 1e-4));
    return true;
}

bool Console::RunLine(const std::string& rawLine, int lineNumber) {
    const std::string line = StripComment(rawLine);
    ConsoleArgs args;
    args.tokens = Tokenize(line, &args.rest);
    if (args.tokens.empty())
        return true;

    const std::string& name = args.tokens[0];
    const auto& commands = Registry();
    auto it =
        std::find_if(commands.begin(), commands.end(), [&](auto& c) { return c.name == name; });
    std::string error;
    if (it == commands.end()) {
        error = "unknown command '" + name + "' (try 'help')";
    } else if (!it->run(*this, args, error) && error.empty()) {
        error = "usage: " + it->usage;
    }
    // The text decides, not the command's return value: a command that returns true but leaves an
    // error still fails the line.
    if (!error.empty()) {
        err_ << "error: line " << lineNumber << ": " << error << std::endl;
        return false;
    }
    out_.flush();
    return true;
}

int Console::RunScript(std::istream& in) {
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!RunLine(line, number))
            return 1;
    }
    return 0;
}

}  // namespace orbit
