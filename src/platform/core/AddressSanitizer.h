#pragma once
// Whether this build runs under AddressSanitizer (GCC and clang say so differently). The engine's
// memory pools step aside there, so that every object gets fresh memory and a use after free is
// still caught.

namespace orbit {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace orbit
