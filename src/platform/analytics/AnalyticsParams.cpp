/*
 * Holds event parameters as a plain list of key and value pairs, searched from the front. The
 * constructor and every Add overload go through Set, so a key occurs once: the list a=1, b=2, a=3
 * ends as a=3, b=2. Describe joins the entries in that order for the console.
 */
#include "platform/analytics/AnalyticsParams.h"

#include "platform/core/Field.h"

namespace orbit {

AnalyticsParams::AnalyticsParams(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries)
        Set(e.first, e.second);
}

AnalyticsParams& AnalyticsParams::Set(const std::string& key, AnalyticsValue value) {
    for (Entry& e : entries_) {
        if (e.first == key) {
            e.second = std::move(value);
            return *this;
        }
    }
    entries_.emplace_back(key, std::move(value));
    return *this;
}

AnalyticsParams& AnalyticsParams::Add(const std::string& key, int value) {
    return Set(key, value);
}
AnalyticsParams& AnalyticsParams::Add(const std::string& key, float value) {
    return Set(key, value);
}
AnalyticsParams& AnalyticsParams::Add(const std::string& key, std::string value) {
    return Set(key, std::move(value));
}
AnalyticsParams& AnalyticsParams::Add(const std::string& key, const char* value) {
    // A null pointer is stored as an empty string, since building a std::string from null is
    // undefined.
    return Set(key, std::string(value ? value : ""));
}

// The pointer leads into the list, so a later Add of a new key may leave it dangling.
const AnalyticsValue* AnalyticsParams::Find(const std::string& key) const {
    for (const Entry& e : entries_) {
        if (e.first == key)
            return &e.second;
    }
    return nullptr;
}

std::string DescribeValue(const AnalyticsValue& v) {
    if (const int* i = std::get_if<int>(&v))
        return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v))
        return FormatFloat(*f);
    const std::string& s = std::get<std::string>(v);
    // Empty text is quoted as well, so that it shows as key="" and not as a bare key=.
    return s.find(' ') == std::string::npos && !s.empty() ? s : "\"" + s + "\"";
}

std::string AnalyticsParams::Describe() const {
    std::string out;
    for (const Entry& e : entries_) {
        if (!out.empty())
            out += ' ';
        out += e.first + "=" + DescribeValue(e.second);
    }
    return out;
}

}  // namespace orbit
