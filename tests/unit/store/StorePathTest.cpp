/*
 * Checks which location wins when the store path is worked out from a command-line flag and the
 * environment. Each case hands ResolveStorePath an optional flag and a reader over a made-up
 * environment, so the real variables play no part. The order is flag, ORBITRUN_STORE,
 * XDG_DATA_HOME, then HOME, with empty or relative values passed over where a case says so.
 */
#include "CaseName.h"
#include "platform/store/StorePath.h"

#include <gtest/gtest.h>

#include <map>

#include "StoreTestDir.h"

namespace orbit {
namespace {

struct PathCase {
    const char* name;
    std::optional<std::string> flag;
    std::map<std::string, std::string> env;
    std::string expected;
};
ORBIT_NAMED_CASE(PathCase)

class StorePathTest : public ::testing::TestWithParam<PathCase> {};

EnvReader FakeEnv(const std::map<std::string, std::string>& env) {
    // The map is captured by copy, because callers may pass a temporary.
    return [env](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        // An unset variable gives nullopt, while one set to "" is returned as an empty string; the
        // XdgDataHome case relies on that difference.
        if (it == env.end())
            return std::nullopt;
        return it->second;
    };
}

TEST_P(StorePathTest, Resolves) {
    const PathCase& c = GetParam();
    EXPECT_EQ(ResolveStorePath(c.flag, FakeEnv(c.env)).string(), c.expected);
}

const std::map<std::string, std::string> kAll = {
    {"ORBITRUN_STORE", "/env/store.db"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/pat"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, StorePathTest,
    ::testing::Values(
        PathCase{"FlagWins", "/flag/mine.db", kAll, "/flag/mine.db"},
        PathCase{"FlagDirectory", "/flag/dir/", kAll, "/flag/dir/settings.db"},
        PathCase{"EmptyFlagIgnored", "", kAll, "/env/store.db"},
        PathCase{"EnvVariable", std::nullopt, kAll, "/env/store.db"},
        PathCase{"XdgDataHome",
                 std::nullopt,
                 {{"ORBITRUN_STORE", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/pat"}},
                 "/xdg/orbitrun/settings.db"},
        PathCase{"RelativeXdgIgnored",
                 std::nullopt,
                 {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/pat"}},
                 "/home/pat/.local/share/orbitrun/settings.db"},
        PathCase{"HomeFallback",
                 std::nullopt,
                 {{"HOME", "/home/pat"}},
                 "/home/pat/.local/share/orbitrun/settings.db"}),
    testcase::ByName());

TEST(StorePathDirectoryTest, ExistingDirectoryGetsTheFileNameInside) {
    test::StoreTestDir dir;
    // There is no trailing slash here, unlike in FlagDirectory: the directory is recognised
    // because it exists.
    EXPECT_EQ(ResolveStorePath(dir.Path().string(), FakeEnv({})), dir.Path() / "settings.db");
}

}  // namespace
}  // namespace orbit
