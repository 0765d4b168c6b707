/*
 * Turns constraint flags into names and back, for text and JSON. One name table serves both
 * directions: writing takes names from its top down, reading looks words up in it and then tries a
 * number. The readers gather bits in a local and assign the result only once the whole input is
 * accepted, so a failed read leaves the caller's value as it was.
 */
#include "platform/physics/RigidbodyConstraints.h"

#include <array>
#include <utility>

namespace orbit {
namespace {

// Combined names first, so that printing uses the shortest form.
constexpr std::array<std::pair<const char*, RigidbodyConstraints>, 10> kNames{{
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"None", RigidbodyConstraints::None},
}};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Adds to bits rather than replacing them, so repeated names do no harm and "None" adds nothing.
bool ParseOne(std::string_view word, int& bits, std::string& error) {
    for (const auto& [name, value] : kNames) {
        if (word == name) {
            bits |= int(value);
            return true;
        }
    }
    int number = 0;
    // Bits outside FreezeAll are refused: 6 means FreezePositionX and FreezePositionY, but 1
    // belongs to no flag.
    if (ParseIntText(word, number) && (number & ~int(RigidbodyConstraints::FreezeAll)) == 0) {
        bits |= number;
        return true;
    }
    error = "unknown rigid body constraint '" + std::string(word) +
            "' (expected None, FreezePositionX..Z, FreezeRotationX..Z, FreezePosition, "
            "FreezeRotation or FreezeAll)";
    return false;
}

}  // namespace

std::string ConstraintsToText(RigidbodyConstraints c) {
    int left = int(c) & int(RigidbodyConstraints::FreezeAll);
    if (left == 0)
        return "None";
    std::string out;
    for (const auto& [name, value] : kNames) {
        const int bits = int(value);
        // None has no bits and would match anything, so it is skipped. For 30, FreezePosition (14)
        // matches first and leaves 16, giving "FreezePosition|FreezeRotationX".
        if (bits != 0 && (left & bits) == bits) {
            if (!out.empty())
                out += "|";
            out += name;
            // Without this the single axes would be printed again after their combined name.
            left &= ~bits;
        }
    }
    return out;
}

bool ConstraintsFromText(std::string_view text, RigidbodyConstraints& out, std::string& error) {
    int bits = 0;
    size_t start = 0;
    // The <= lets an empty text or a trailing separator produce an empty word, which is an error:
    // "None|" fails on its second pass with start at 5.
    while (start <= text.size()) {
        size_t end = text.find_first_of("|,", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = Trim(text.substr(start, end - start));
        if (word.empty()) {
            error = "empty rigid body constraint in '" + std::string(text) + "'";
            return false;
        }
        if (!ParseOne(word, bits, error))
            return false;
        start = end + 1;
    }
    out = RigidbodyConstraints(bits);
    return true;
}

bool FieldTraits<RigidbodyConstraints>::FromJson(RigidbodyConstraints& c, const Json& j,
                                                 std::string& e) {
    if (j.is_number_integer()) {
        const int bits = j.get<int>();
        if ((bits & ~int(RigidbodyConstraints::FreezeAll)) != 0) {
            e = "rigid body constraints " + std::to_string(bits) + " has unknown bits";
            return false;
        }
        c = RigidbodyConstraints(bits);
        return true;
    }
    if (j.is_string())
        return ConstraintsFromText(j.get<std::string>(), c, e);
    if (j.is_array()) {
        // An empty list gives None. Items go to ParseOne untrimmed and unsplit, so each must hold
        // a single name or number.
        int bits = 0;
        for (const Json& item : j) {
            if (!item.is_string()) {
                e = "expected constraint names";
                return false;
            }
            if (!ParseOne(item.get<std::string>(), bits, e))
                return false;
        }
        c = RigidbodyConstraints(bits);
        return true;
    }
    e = "expected constraint names (\"FreezeRotation\"), a list of names or a number";
    return false;
}

}  // namespace orbit
