#pragma once
// The parameters of an analytics event: keys with int, float or string values, kept in the order
// they were added. Adding a key that is already there replaces its value in place.

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace orbit {

using AnalyticsValue = std::variant<int, float, std::string>;

class AnalyticsParams {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParams() = default;
    AnalyticsParams(std::initializer_list<Entry> entries);

    AnalyticsParams& Add(const std::string& key, int value);
    AnalyticsParams& Add(const std::string& key, float value);
    AnalyticsParams& Add(const std::string& key, std::string value);
    AnalyticsParams& Add(const std::string& key, const char* value);

    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const AnalyticsValue* Find(const std::string& key) const;
    bool operator==(const AnalyticsParams&) const = default;

    // "key=value" pairs joined by spaces, strings quoted when they hold spaces.
    std::string Describe() const;

private:
    AnalyticsParams& Set(const std::string& key, AnalyticsValue value);
    std::vector<Entry> entries_;
};

std::string DescribeValue(const AnalyticsValue& value);

}  // namespace orbit
