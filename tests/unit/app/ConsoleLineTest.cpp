// Hostile console lines and command lines: each is refused with a message, none runs the game
// for a surprising number of frames or reaches undefined behaviour.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/Options.h"

namespace orbit {
namespace {

// The line goes through StripComment first and Tokenize second, so both have to agree on where a
// quoted part ends. If one took \" for a closing quote and the other did not, a # inside the
// quotes would cut the line short or a real comment would reach the tokens.
TEST(ConsoleLineTest, CommentsAndQuotesFollowTheSameEscapes) {
    struct Case {
        const char* line;
        std::vector<std::string> tokens;
    };
    // In "a""#b" the second quote closes the first token and the third opens another, so the # is
    // still quoted text. In k#1 the # stands outside quotes and cuts even in the middle of a word,
    // leaving k.
    const Case cases[] = {
        {R"(set a.b "a\"#b")", {"set", "a.b", "a\"#b"}},
        {R"(set a.b "x # y" # comment)", {"set", "a.b", "x # y"}},
        {R"(set a.b "a""#b")", {"set", "a.b", "a", "#b"}},
        {R"(store get k#1)", {"store", "get", "k"}},
        {R"(say "unterminated # still quoted)", {"say", "unterminated # still quoted"}},
        {R"(say "back\\" # cut)", {"say", "back\\"}},
        {"# only a comment", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Console::Tokenize(Console::StripComment(c.line), nullptr), c.tokens) << c.line;
    }
}

TEST(ConsoleLineTest, BadArgumentsAreRefusedWithoutRunningFrames) {
    int frames = 0;
    std::ostringstream out, err;
    // The callback stands in for running one frame, so the count shows exactly how many frames a
    // line asked for.
    Console console(out, err, 1.0f / 60, [&] { ++frames; });
    const char* lines[] = {
        "wait nan",    "wait inf", "wait -inf", "wait 1e30",   "wait -1",
        "wait 3600.5", "wait",     "wait 1 2",  "frames -3",   "frames 1e9",
        "log now",     "help me",  "quit now",  "touches all", "scene a b",
    };
    int number = 0;
    for (const char* line : lines) {
        // Emptying the stream ties the next check to this line's own message, with its own number
        // in it.
        err.str("");
        EXPECT_FALSE(console.RunLine(line, ++number)) << line;
        EXPECT_NE(err.str().find("error: line " + std::to_string(number) + ": usage:"),
                  std::string::npos)
            << line << ": " << err.str();
    }
    EXPECT_EQ(frames, 0);
    // The same console still works after fifteen refusals: 0.05 s at 1/60 s a frame is 3 frames.
    EXPECT_TRUE(console.RunLine("wait 0.05", ++number));
    EXPECT_EQ(frames, 3);
}

TEST(ConsoleLineTest, CommandLineValuesOutOfRangeAreRefused) {
    const char* bad[][2] = {
        {"--dt", "inf"},
        {"--dt", "nan"},
        {"--dt", "0"},
        {"--dt", "5"},
        {"--after", "inf"},
        {"--after", "-1"},
        {"--after", "1e9"},
        {"--frames", "-1"},
        {"--frames", "1e3"},
        {"--size", "10x10"},
        {"--size", "99999999999x960"},
        {"--levels", "-1"},
        {"--levels", "many"},
    };
    for (const auto& args : bad) {
        std::vector<std::string> words = {"orbitrun", args[0], args[1]};
        std::vector<char*> argv;
        // The pointers go into the strings held by words, so words must be complete before the
        // first one is taken and must outlive the parse.
        for (std::string& w : words)
            argv.push_back(w.data());
        Options options;
        std::string error;
        EXPECT_FALSE(ParseOptions(int(argv.size()), argv.data(), options, error))
            << args[0] << " " << args[1];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(ConsoleLineTest, AReplayGoesWithNoOtherSourceOfInput) {
    for (const char* other : {"--autoplay", "--record"}) {
        std::vector<std::string> words = {"orbitrun", "--replay", "run.jsonl", other};
        // --record takes a file name, so it gets one here; the refusal then comes from the clash
        // with --replay and not from an absent value.
        if (std::string(other) == "--record")
            words.push_back("again.jsonl");
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        Options options;
        std::string error;
        EXPECT_FALSE(ParseOptions(int(argv.size()), argv.data(), options, error)) << other;
        EXPECT_NE(error.find("--replay plays recorded input"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace orbit
