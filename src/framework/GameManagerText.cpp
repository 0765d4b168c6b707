/*
 * Turns a money amount into short "$" text: above 999 it is divided down and given a K, M, B or T
 * suffix, and below that the fraction is cut off.
 */
#include <charconv>
#include <cmath>

#include "framework/GameManager.h"
#include "platform/core/Locale.h"

namespace GameManagerText {

std::string ReturnMoneyText(float money, const std::string& format) {
    int digits = 1;
    if (format.size() >= 2 && (format[0] == 'F' || format[0] == 'f')) {
        orbit::ParseIntText(format.substr(1), digits);
    }
    digits = std::max(0, std::min(digits, 9));
    float divisor = 0;
    const char* suffix = "";
    if (money > 1e12f) {
        divisor = 1e12f;
        suffix = "T";
    } else if (money > 1e9f) {
        divisor = 1e9f;
        suffix = "B";
    } else if (money > 999999.0f) {
        divisor = 1e6f;
        suffix = "M";
    } else if (money > 999.0f) {
        divisor = 1000.0f;
        suffix = "K";
    }
    // With "F1", 1500 is divided by 1000 and shown as 1.5 with a K.
    if (divisor > 0)
        return "$" + orbit::Locale::FormatFixed(money / divisor, digits) + suffix;
    // NaN fails each comparison above and negative infinity lies below them, so both arrive here,
    // where converting them to an integer would be undefined.
    if (!std::isfinite(money))
        return "$0";
    return "$" + std::to_string(static_cast<long long>(std::trunc(money)));
}

}  // namespace GameManagerText
