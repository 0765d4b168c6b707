#include "platform/core/Locale.h"

#include <langinfo.h>
#include <locale.h>
#include <clocale>
#include <cmath>

#include "platform/core/CharConv.h"

namespace orbit {
namespace {

char DeviceSeparator() {
    // A private locale object: setting the process locale would change how every other number
    // in the program (JSON, logs) is read and written.
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (!loc)
        return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    const char sep = radix && radix[0] ? radix[0] : '.';
    freelocale(loc);
    return sep;
}

char& Override() {
    static char c = '\0';
    return c;
}

}  // namespace

char Locale::DecimalSeparator() {
    static const char device = DeviceSeparator();
    return Override() ? Override() : device;
}

void Locale::SetDecimalSeparator(char separator) {
    Override() = separator;
}

std::string Locale::FormatFixed(double value, int digits) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "\u221e" : "-\u221e";
    char buf[400];
    std::string s(buf, FixedChars(buf, buf + sizeof buf, value, digits));
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) {
        s.erase(0, 1);  // "-0.00" reads as "0.00", as number formatters print it
    }
    const char sep = DecimalSeparator();
    if (sep != '.') {
        if (const size_t dot = s.find('.'); dot != std::string::npos)
            s[dot] = sep;
    }
    return s;
}

}  // namespace orbit
