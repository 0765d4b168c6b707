#pragma once
// The device locale's number format, as far as the game shows numbers: the decimal separator.

#include <string>

namespace orbit {

struct Locale {
    // '.' or ',' (or whatever the user's LC_NUMERIC locale uses), read once from the environment.
    static char DecimalSeparator();
    // Tests and the console pick a separator; '\0' goes back to the device's.
    static void SetDecimalSeparator(char separator);
    // Fixed-point text with exactly `digits` decimals and the locale's separator, no grouping.
    static std::string FormatFixed(double value, int digits);
};

}  // namespace orbit
