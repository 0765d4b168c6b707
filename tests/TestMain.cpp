#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the in-memory capture; keep the console output to real problems.
    orbit::Log::SetStderrLevel(orbit::LogLevel::Error);
    return RUN_ALL_TESTS();
}
