// The stored integer lists (gems in the slots and the pool): any text reads as numbers, and the
// numbers written back read the same again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/Keys.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (orbit::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::int32_t> values = Keys::ParseIntList(text);
    if (values.size() != Keys::SplitList(text).size())
        __builtin_trap();
    if (Keys::ParseIntList(Keys::JoinList(values)) != values)
        __builtin_trap();
    orbit::Log::ClearCapture();
    return 0;
}
