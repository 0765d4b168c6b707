// The software rasterizer's thread count is set before the driver loads, and never over the
// user's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/render/GlContext.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace {

using orbit::GlContext;

#ifdef __linux__
// Environment variables belong to the whole process, so each test starts with LP_NUM_THREADS
// unset, and a value found beforehand is put back for the tests that follow.
class RasterThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because unsetenv may invalidate the pointer getenv returned.
        if (const char* v = std::getenv("LP_NUM_THREADS"))
            saved_ = v;
        unsetenv("LP_NUM_THREADS");
    }
    void TearDown() override {
        if (saved_.empty())
            unsetenv("LP_NUM_THREADS");
        else
            setenv("LP_NUM_THREADS", saved_.c_str(), 1);
    }
    std::string saved_;
};

TEST_F(RasterThreadsTest, FourThreadsForEachUsableCoreUpToSixteen) {
    cpu_set_t usable;
    ASSERT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
    const int cores = CPU_COUNT(&usable);
    GlContext::SpreadSoftwareRaster();
    const char* set = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(set, nullptr);
    // One usable core gives 4 threads and 3 give 12; 8 would give 32 and are held to 16.
    EXPECT_EQ(std::stoi(set), std::min(16, std::max(4, 4 * cores)));
}

TEST_F(RasterThreadsTest, TheUsersOwnCountStays) {
    setenv("LP_NUM_THREADS", "3", 1);
    GlContext::SpreadSoftwareRaster();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
}
#endif

}  // namespace
