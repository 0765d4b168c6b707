// Console lines and command lines: the comment scan, the tokenizer, the text forms a `set`
// value can take, the time of `wait`, and the option parser fed the line's tokens as argv.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/Options.h"
#include "platform/core/Field.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept across inputs to save rebuilding the console each time. The streams come first because
    // the console is constructed with them, and its frame callback is empty, so no game runs here.
    static std::ostringstream out, err;
    static orbit::Console console(out, err, 1.0f / 60.0f, [] {});
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> rest;
        const std::vector<std::string> tokens =
            orbit::Console::Tokenize(orbit::Console::StripComment(line), &rest);
        // Whatever the text, the tokenizer must give exactly one rest entry for each token.
        if (tokens.size() != rest.size())
            __builtin_trap();
        std::string error;
        for (const std::string& token : tokens) {
            int frames = 0, i = 0;
            float f = 0;
            bool b = false;
            orbit::Vector3 v;
            orbit::Color c;
            // Only an accepted time is checked; a refused one says nothing about frames.
            if (console.SecondsToFrames(token, frames) && frames < 0)
                __builtin_trap();
            // The results from here on are ignored: these parsers need only get through any text
            // without crashing.
            orbit::ParseIntText(token, i);
            orbit::ParseFloatText(token, f);
            orbit::FieldTraits<bool>::FromText(b, token, error);
            orbit::FieldTraits<orbit::Vector3>::FromText(v, token, error);
            orbit::FieldTraits<orbit::Color>::FromText(c, token, error);
        }
        std::vector<std::string> words = {"orbitrun"};
        words.insert(words.end(), tokens.begin(), tokens.end());
        std::vector<char*> argv;
        // argv points into the strings of words, so words must be complete before this loop and
        // must not change until parsing is over.
        for (std::string& word : words)
            argv.push_back(word.data());
        orbit::Options options;
        // Accepted options must have a dt above 0 and at most 1. Written as a negated range, the
        // test also traps on NaN, which dt <= 0 || dt > 1 would let through.
        if (orbit::ParseOptions(int(argv.size()), argv.data(), options, error) &&
            !(options.dt > 0 && options.dt <= 1))
            __builtin_trap();
    }
    return 0;
}
