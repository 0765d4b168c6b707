/*
 * Runs short console scripts through the real program and checks the exit status, the output and
 * the error text. Each test names its own directory, and the runs inside a test share it, which is
 * how a value stored by one process is read back by the next. A refused line is expected to end in
 * status 1 with its number, counted from 1, in the error text. The last test calls the executable
 * through the shell instead, to check its command-line flags.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RunGame.h"

namespace orbit::testing {
namespace {

TEST(ConsoleE2E, StoreRoundTripPrintsShortestDecimal) {
    const auto dir = FreshDir("console-store");
    const GameRun run = RunScript(dir,
                                  "# a comment line\n"
                                  "store set float BaseRate 2.5\n"
                                  "store get BaseRate   # trailing comment\n"
                                  "store set int level 3\n"
                                  "store get level\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // An exact match, so it also proves that comments and store set print nothing.
    EXPECT_EQ(run.out, "BaseRate = 2.5\nlevel = 3\n");
    // The next process reads what this one wrote.
    const GameRun again = RunScript(dir, "store get BaseRate\n");
    EXPECT_EQ(again.out, "BaseRate = 2.5\n");
}

TEST(ConsoleE2E, BadLinesExitOneWithTheLineNumber) {
    const auto dir = FreshDir("console-errors");
    struct Case {
        const char* script;
        const char* message;
    };
    // The first and last cases open with a valid line, so the expected number 2 shows that the
    // position in the script is reported, not the count of errors.
    const Case cases[] = {
        {"store get level\nfly away\n", "error: line 2: unknown command 'fly'"},
        {"frames x\n", "error: line 1: usage: frames N"},
        {"store set int level 1.5\n", "error: line 1: store set int"},
        {"load\nget Nothing.here\n", "error: line 2: nothing named 'Nothing'"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunScript(dir, c.script);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// A tuning field listed with its meaning: help prints its unit, range and description, and set
// refuses a number outside the range and keeps the value it had.
TEST(ConsoleE2E, HelpSaysWhatATuningFieldMeansAndSetKeepsItInRange) {
    const auto dir = FreshDir("console-field-help");
    const GameRun help = RunScript(dir, "load\nhelp DPManager.BaseFireRate\n");
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("DPManager.BaseFireRate = 1.1  (shots/s, 0.1 to 50: "),
              std::string::npos)
        << help.out;

    const GameRun refused = RunScript(dir,
                                      "load\nset EX_CameraManager.smoothedSpeed 0.5\n"
                                      "set EX_CameraManager.smoothedSpeed 3\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("error: line 3: smoothedSpeed must be 0 to 1 (got 3); kept 0.5"),
              std::string::npos)
        << refused.err;
    // NaN compares false with both bounds, so a test for "below 0 or above 1" alone would let it
    // through.
    const GameRun notANumber = RunScript(dir, "load\nset EX_CameraManager.smoothedSpeed nan\n");
    EXPECT_NE(notANumber.err.find("smoothedSpeed must be 0 to 1 (got nan)"), std::string::npos)
        << notANumber.err;
}

TEST(ConsoleE2E, HelpAndVersion) {
    const auto dir = FreshDir("console-help");
    const std::string exe = ORBIT_EXECUTABLE;
    EXPECT_EQ(std::system((exe + " --help > " + (dir / "h").string()).c_str()), 0);
    EXPECT_NE(ReadFile(dir / "h").find("--headless"), std::string::npos);
    EXPECT_EQ(std::system((exe + " --version > " + (dir / "v").string()).c_str()), 0);
    EXPECT_EQ(ReadFile(dir / "v").rfind("orbitrun ", 0), 0u);
    // std::system returns an encoded wait status on POSIX, so this checks only that it is not
    // zero.
    EXPECT_NE(std::system((exe + " --no-such-flag 2> /dev/null").c_str()), 0);
}

}  // namespace
}  // namespace orbit::testing
