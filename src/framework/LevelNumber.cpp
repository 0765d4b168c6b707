/*
 * Passes the stored level number through the same clamp on reading and on writing.
 */
#include "framework/LevelNumber.h"

#include <algorithm>
#include <string>

#include "framework/Keys.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace LevelNumber {

std::int32_t Read() {
    const std::int32_t stored = orbit::Store::Current().GetInt(Keys::Level, Keys::LevelDefault);
    // A stored -2 reads as 0 and 1000001 as 1000000. The store is not corrected here, so the
    // warning returns on the next read.
    const std::int32_t level = std::clamp(stored, std::int32_t{0}, kMax);
    if (level != stored) {
        orbit::Log::Warning("[store] \"" + std::string(Keys::Level) +
                            "\" = " + std::to_string(stored) + " is outside 0.." +
                            std::to_string(kMax) + "; it reads as " + std::to_string(level));
    }
    return level;
}

void Write(std::int64_t level) {
    // The clamp runs in 64 bits before the narrowing, so a huge value ends at kMax and does not
    // wrap.
    orbit::Store::Current().SetInt(Keys::Level,
                                   std::int32_t(std::clamp<std::int64_t>(level, 0, kMax)));
}

}  // namespace LevelNumber
