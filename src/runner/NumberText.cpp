/*
 * Turns floats into label text; TruncatedText hands infinities and NaN to FloatText, because
 * converting them to an integer is undefined.
 */
#include "runner/NumberText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Field.h"
#include "platform/core/Locale.h"

std::string FloatText(float value) {
    std::string text = orbit::FormatFloat(value + 0.0f);  // + 0 turns -0 into 0
    std::replace(text.begin(), text.end(), '.', orbit::Locale::DecimalSeparator());
    return text;
}

std::string TruncatedText(float value) {
    if (!std::isfinite(value))
        return FloatText(value);
    return std::to_string(static_cast<long long>(std::trunc(double(value))));
}
