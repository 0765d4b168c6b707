#pragma once
// The stored level number, kept within [0, kMax] wherever it is read or written. A hand-edited
// or corrupted "level" must never show as "LEVEL -2", index the level order with a negative
// number, or overflow when a win adds one to it.

#include <cstdint>

namespace LevelNumber {

// A player finishing a level a second for eleven days is still far below this.
inline constexpr std::int32_t kMax = 1000000;

// Stored "level" (default 0) clamped to [0, kMax]; a stored value outside logs one warning
// naming the key.
std::int32_t Read();
// Stores `level` clamped to [0, kMax]; takes a 64-bit value so callers can add or subtract one
// without overflowing first.
void Write(std::int64_t level);

}  // namespace LevelNumber
