/*
 * Reports a failed assertion on stderr, flushing explicitly because abort need not flush streams,
 * then ends the process.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace orbit {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "programmer error at %s:%d: %s: %s\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}

}  // namespace orbit
