/*
 * Implements the same conversions twice, chosen by whether the library has floating-point
 * to_chars. The fallback raises printf's precision until strtod gives the value back. Either way
 * ParseWholeFloat writes its result only after the whole text has been consumed.
 */
#include "platform/core/CharConv.h"

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orbit {

#if defined(__cpp_lib_to_chars)

// to_chars returns `last` with unspecified contents when the text does not fit, so the caller must
// give enough room.
char* ShortestChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value).ptr;
}

char* ShortestChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value).ptr;
}

char* FixedChars(char* first, char* last, double value, int digits) {
    return std::to_chars(first, last, value, std::chars_format::fixed, digits).ptr;
}

bool ParseWholeFloat(std::string_view text, float& out) {
    float v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return false;
    out = v;
    return true;
}

#else

namespace {

// The fewest digits that read back as `value`, in printf's `format` ("%.*e" or "%.*f").
template <class T>
std::string FewestDigits(const char* format, T value, int fromDigits, int toDigits) {
    // The largest double in fixed form needs a sign, 309 digits, a point and up to 60 decimals,
    // 371 characters in all.
    char buf[400];
    for (int digits = fromDigits; digits <= toDigits; ++digits) {
        std::snprintf(buf, sizeof buf, format, digits, static_cast<double>(value));
        // Compared after narrowing to T: "0.1" matches 0.1f at once, while as a double it would
        // not.
        if (static_cast<T>(std::strtod(buf, nullptr)) == value)
            return buf;
    }
    return buf;
}

// As to_chars does: plain digits unless the exponent form is strictly shorter.
template <class T>
char* Shortest(char* first, char* last, T value, int maxDigits) {
    // One digit stands before the point in %e, so maxDigits - 1 go after it. 9 significant digits
    // identify a float, 17 a double.
    const std::string scientific = FewestDigits("%.*e", value, 0, maxDigits - 1);
    const std::string fixed = FewestDigits("%.*f", value, 0, 60);
    // 100000 becomes "1e+05"; 10000 ties at five characters and stays plain.
    const std::string& text = scientific.size() < fixed.size() ? scientific : fixed;
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first)
        return first;
    for (size_t i = 0; i < text.size(); ++i)
        first[i] = text[i];
    return first + text.size();
}

}  // namespace

char* ShortestChars(char* first, char* last, float value) {
    return Shortest(first, last, value, 9);
}

char* ShortestChars(char* first, char* last, double value) {
    return Shortest(first, last, value, 17);
}

char* FixedChars(char* first, char* last, double value, int digits) {
    const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*f", digits, value);
    // snprintf also needs room for its terminator, so text that would exactly fill the range
    // counts as not fitting and returns `first`.
    return n < 0 || n >= last - first ? first : first + n;
}

bool ParseWholeFloat(std::string_view text, float& out) {
    // strtof accepts hex, "inf" and leading blanks, which from_chars does not.
    if (text.empty() || text.front() == ' ' || text.find_first_of("xXiInN") != text.npos)
        return false;
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size())
        return false;
    out = v;
    return true;
}

#endif

}  // namespace orbit
