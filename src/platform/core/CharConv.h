#pragma once
// Floating-point text in the shortest form that reads back exactly, and exact parsing, always
// with a '.' whatever the process locale. Where the C++ library has floating-point
// to_chars/from_chars (the native build) they do the work; the browser toolchain's library
// lacks them, and there a precision search over printf and strtod gives the same results.

#include <string_view>

namespace orbit {

// Each writes into [first, last) and returns the end of what it wrote.
char* ShortestChars(char* first, char* last, float value);
char* ShortestChars(char* first, char* last, double value);
char* FixedChars(char* first, char* last, double value, int digits);

// The whole of `text` must be a number; returns false (leaving `out` alone) otherwise.
bool ParseWholeFloat(std::string_view text, float& out);

}  // namespace orbit
