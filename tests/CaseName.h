#pragma once
// Readable parameterised cases. A case struct with a `name` prints as that name in test
// listings (in place of its raw bytes) and, with testcase::ByName, names its test:
//
//   struct FallCase { const char* name; int health; };
//   ORBIT_NAMED_CASE(FallCase)
//   INSTANTIATE_TEST_SUITE_P(Walls, FallTest, ::testing::Values(...), testcase::ByName());

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testcase {

struct ByName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

}  // namespace testcase

#define ORBIT_NAMED_CASE(Type)                                              \
    [[maybe_unused]] inline void PrintTo(const Type& c, std::ostream* os) { \
        *os << c.name;                                                      \
    }
