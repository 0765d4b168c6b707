#pragma once
// Numbers as the game's labels show them when no money form is wanted.

#include <string>

// A float in its general form, shortest exact decimals and no fixed digits ("12", "2.5",
// "-1"), with the device's decimal separator. Negative zero shows as "0".
std::string FloatText(float value);
// A float truncated toward zero, as a whole number ("12" for 12.9, "-3" for -3.7).
std::string TruncatedText(float value);
