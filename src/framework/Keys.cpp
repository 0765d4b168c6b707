#include "framework/Keys.h"

#include <charconv>

#include "platform/core/Log.h"

namespace Keys {

std::string MoneyCollectedKey(int index) {
    return "Money" + std::to_string(index) + "Collected";
}

std::string IncLevelKey(std::string_view id) {
    return "Inc" + std::string(id) + "Level";
}

std::string IncCostKey(std::string_view id) {
    return "Inc" + std::string(id) + "Cost";
}

std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            return entries;
        }
        entries.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::int32_t ParseListEntry(std::string_view entry) {
    std::string_view digits = entry;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!digits.empty() && blank(digits.front()))
        digits.remove_prefix(1);
    while (!digits.empty() && blank(digits.back()))
        digits.remove_suffix(1);
    // from_chars takes "-" but not "+", which a hand-edited value may carry.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        const char* why = error == std::errc::result_out_of_range ? "out of the 32-bit range"
                                                                  : "not a decimal integer";
        orbit::Log::Warning("[store] list entry \"" + std::string(entry) + "\" is " + why +
                            "; it reads as 0");
        return 0;
    }
    return value;
}

std::vector<std::int32_t> ParseIntList(std::string_view text) {
    std::vector<std::int32_t> values;
    for (const std::string& entry : SplitList(text))
        values.push_back(ParseListEntry(entry));
    return values;
}

std::string JoinList(const std::vector<std::int32_t>& values) {
    std::string text;
    for (std::int32_t value : values) {
        if (!text.empty())
            text += ',';
        text += std::to_string(value);
    }
    return text;
}

}  // namespace Keys
