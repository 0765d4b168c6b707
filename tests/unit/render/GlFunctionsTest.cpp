// Loading the entry points from a driver that lacks some of them, without any driver: a missing
// required function is named, a missing optional one is left null, and nothing is called.

#ifndef __EMSCRIPTEN__

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/render/GL.h"

namespace {

// The one name the fake driver does not give; every other name gets an address never called.
const char* missing = nullptr;
char someCode;

void* FakeLookup(const char* name) {
    return missing && std::strcmp(name, missing) == 0 ? nullptr : &someCode;
}

TEST(GlFunctionsTest, RequiredFunctionsMissingAreNamedOptionalOnesLeftNull) {
    struct Case {
        const char* missing;
        const char* error;  // empty when the load succeeds
    };
    const Case cases[] = {
        {nullptr, ""},
        {"glDrawArrays", "GL: the driver has no glDrawArrays"},
        {"glActiveTexture", "GL: the driver has no glActiveTexture"},
        {"glVertexAttribPointer", "GL: the driver has no glVertexAttribPointer"},
        {"glProgramBinary", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing ? c.missing : "nothing missing");
        missing = c.missing;
        std::string error;
        const bool loaded = orbit::LoadGlFunctions(FakeLookup, error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(loaded, error.empty());
        // A failed load leaves nothing half set; a good one sets every function it was given.
        EXPECT_EQ(orbit::glDrawArrays != nullptr, loaded);
        EXPECT_EQ(orbit::glVertexAttribPointer != nullptr, loaded);
        EXPECT_EQ(orbit::glGetProgramBinary != nullptr, loaded);
        const bool binaryGiven = !c.missing || std::strcmp(c.missing, "glProgramBinary") != 0;
        EXPECT_EQ(orbit::glProgramBinary != nullptr, loaded && binaryGiven);
    }
    // Not left pointing at the fake driver: a later test loads the real one with its context.
    missing = "glDrawArrays";
    std::string error;
    orbit::LoadGlFunctions(FakeLookup, error);
}

}  // namespace

#endif
