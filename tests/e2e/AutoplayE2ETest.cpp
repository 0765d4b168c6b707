// The autoplayer through the real program: twenty levels from a fresh store, its watchdog on a
// hangar with no way out, recorded runs that replay to the same state hash, and the hangar's
// upgrade purchase that it relies on.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "RunGame.h"

namespace orbit::testing {
namespace {

// The 16 hex digits after "state hash = ", or nothing.
std::string Hash(const std::string& out) {
    const std::string key = "state hash = ";
    const size_t at = out.find(key);
    // Output cut off before 16 characters follow the key counts as no hash, which also keeps
    // substr from returning a short one.
    if (at == std::string::npos || at + key.size() + 16 > out.size())
        return "";
    const std::string hash = out.substr(at + key.size(), 16);
    // Only lower-case hex digits are accepted. Anything else gives the empty string, which the
    // recording test asserts against before it compares hashes.
    return hash.find_first_not_of("0123456789abcdef") == std::string::npos ? hash : "";
}

// Splits at each comma with no support for quoting. A trailing empty cell is dropped, so "a,b,"
// gives two cells, and a blank line gives a row with none.
std::vector<std::vector<std::string>> CsvRows(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, ',');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST(AutoplayE2E, WinsTheTwentyLevelsFromAFreshStoreAndReachesThreePlanets) {
    const auto dir = FreshDir("autoplay-twenty");
    const auto table = dir / "progression.csv";
    const GameRun run =
        RunProgram(dir, "--autoplay --levels 20 --seed 1 --progression " + table.string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("autoplay: 20 levels won"), std::string::npos) << run.out;
    const auto rows = CsvRows(table);
    // One header row plus one row for each of the twenty levels. This is an assertion because the
    // rows are indexed below.
    ASSERT_EQ(rows.size(), 21u) << ReadFile(table);
    ASSERT_EQ(rows[0][0], "level");
    ASSERT_EQ(rows[0][13], "planet_index");
    for (size_t i = 1; i < rows.size(); ++i) {
        // Checked before any cell is read, so that column 13 is sure to exist here and in the last
        // row after the loop.
        ASSERT_EQ(rows[i].size(), 14u);
        // The header is row 0, so the row index is also the level number, counted from 1.
        EXPECT_EQ(rows[i][0], std::to_string(i));
        EXPECT_GT(std::stof(rows[i][1]), 10.0f) << "level " << i << " took no time";
    }
    EXPECT_GE(std::stoi(rows.back()[13]), 3) << ReadFile(table);
    // Only the CSV path was passed on the command line; the picture is expected beside it under
    // the same stem. The size check rules out an empty or stub file.
    EXPECT_TRUE(std::filesystem::file_size(dir / "progression.png") > 1000);
}

TEST(AutoplayE2E, TheWatchdogReportsAGameThatCannotGoOn) {
    const auto dir = FreshDir("autoplay-stuck");
    // A hangar without its RUN button: nothing changes any more once the gems are fitted.
    const GameRun run = RunScript(dir,
                                  "store set int level 1\n"
                                  "load\n"
                                  "wait 1\n"
                                  "set Canvas/HangarUI/RunButton.activeSelf false\n"
                                  "autoplay 1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("autoplay: stuck: nothing changed for 60"), std::string::npos)
        << run.err;
    // The report has to say where the game stopped. The stored level is 1, which plays Level_2, so
    // both the message and the file name show 2.
    EXPECT_NE(run.err.find("on level 2 Levels/Level_2, state Pause, scene group Hangar, visible "
                           "panel Canvas/HangarUI"),
              std::string::npos)
        << run.err;
}

// The three runs share one directory. The last one leaves out load, so the command must be refused
// for want of a scene, whatever the earlier runs stored.
TEST(AutoplayE2E, TheConsoleCommandPlaysALevelAndRefusesBadCounts) {
    const auto dir = FreshDir("autoplay-console");
    const GameRun won = RunScript(dir, "load\nautoplay\nstore get level\n");
    ASSERT_EQ(won.status, 0) << won.err;
    // The two answers must be adjacent. The stored level starts at 0 in a fresh store, so a single
    // win leaves 1.
    EXPECT_NE(won.out.find("autoplay = 1 levels won\nlevel = 1\n"), std::string::npos) << won.out;
    const GameRun bad = RunScript(dir, "load\nautoplay 0\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("usage: autoplay [LEVELS]"), std::string::npos) << bad.err;
    const GameRun unloaded = RunScript(dir, "autoplay\n");
    EXPECT_NE(unloaded.err.find("no game scene is loaded"), std::string::npos) << unloaded.err;
}

// A recording's lines, to be changed and written back.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Replaces any existing file and ends each line with a newline. The stream closes on return, so
// the content is on disk before a program is started to read it.
void Write(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& line : lines)
        out << line << '\n';
}

TEST(AutoplayE2E, ARecordedRunReplaysToItsStateHashAndAChangedEventChangesIt) {
    const auto dir = FreshDir("autoplay-replay");
    const auto recording = dir / "run.jsonl";
    const GameRun recorded =
        RunProgram(dir, "--autoplay --levels 3 --seed 5 --record " + recording.string());
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string hash = Hash(recorded.out);
    ASSERT_FALSE(hash.empty()) << recorded.out;

    // Two replays of the same file show that the result is repeatable, as well as equal to the
    // recorded run.
    const GameRun first = RunProgram(dir, "--replay " + recording.string());
    const GameRun second = RunProgram(dir, "--replay " + recording.string());
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Hash(first.out), hash);
    EXPECT_EQ(Hash(second.out), hash);

    // One event: the first tap on the hangar's RUN button of level 2 lands in a corner instead.
    std::vector<std::string> lines = Lines(recording);
    // Matched as plain text, so it depends on the recorder's key order, spacing and number format.
    // If any of these change, the search finds nothing and the assertion after the loop fails.
    const std::string down = "\"type\":\"down\",\"x\":540.0,\"y\":180.0";
    size_t changed = 0;
    for (size_t i = lines.size() / 2; i < lines.size() && !changed; ++i) {
        if (const size_t at = lines[i].find(down); at != std::string::npos) {
            lines[i].replace(at, down.size(), "\"type\":\"down\",\"x\":20.0,\"y\":20.0");
            changed = i;
        }
    }
    // Without a changed line the copy would replay to the same hash, and the last check would fail
    // for a misleading reason.
    ASSERT_NE(changed, 0u) << "no tap at the RUN button in the second half";
    const auto altered = dir / "altered.jsonl";
    Write(altered, lines);
    const GameRun other = RunProgram(dir, "--replay " + altered.string());
    // The altered recording is still well formed, so it must play to its end; only the hash may
    // tell the runs apart.
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(Hash(other.out), hash);
}

TEST(AutoplayE2E, AReplayOfAnotherFormatVersionOrABadLineIsRefused) {
    const auto dir = FreshDir("autoplay-version");
    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"{\"format\":\"orbitrun-replay\",\"formatVersion\":2,\"seed\":1,\"screen\":[1080,1920],"
         "\"dt\":0.016}\n{\"end\":10}\n",
         "line 1: the recording has format version 2; this orbitrun plays format version 1 only"},
        {"{\"format\":\"something else\"}\n", "line 1: not an orbitrun recording"},
        {"{\"format\":\"orbitrun-replay\",\"formatVersion\":1,\"seed\":1,\"screen\":[1080,1920],"
         "\"dt\":0.016}\n{\"frame\":3,\"events\":[{\"type\":\"jump\"}]}\n",
         "line 2: unknown event type 'jump'"},
        {"{\"format\":\"orbitrun-replay\",\"formatVersion\":1,\"seed\":1,\"screen\":[1080,1920],"
         "\"dt\":0.016}\n{\"end\":10}\n{\"frame\":3}\n",
         "line 3: nothing may follow the \"end\" line"},
    };
    for (const Case& c : cases) {
        const auto file = dir / "replay.jsonl";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program opens it. Each case overwrites the one before.
        std::ofstream(file) << c.file;
        const GameRun run = RunProgram(dir, "--replay " + file.string());
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(HangarE2E, TheNewGemUpgradeCanBeBoughtBeforeAndAfterASceneReload) {
    const auto dir = FreshDir("hangar-buy");
    const GameRun run = RunScript(dir,
                                  "store set int level 1\n"
                                  "store set float Currency 500\n"
                                  "load\n"
                                  "wait 2\n"
                                  "tap 0.2685 0.224\n"
                                  "wait 1\n"
                                  "gems\n"
                                  "load\n"
                                  "wait 2\n"
                                  "tap 0.2685 0.224\n"
                                  "wait 1\n"
                                  "gems\n"
                                  "store get Currency\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The pool grows from one gem to two across the reload, so the first purchase survives it and
    // the button still works. The slots stay empty, and the two purchases together take 125 from
    // the 500 stored.
    EXPECT_NE(run.out.find("gems = pool [1] slots [0,0,0,0,0,0]\n"
                           "gems = pool [1,1] slots [0,0,0,0,0,0]\n"
                           "Currency = 375\n"),
              std::string::npos)
        << run.out;
}

}  // namespace
}  // namespace orbit::testing
