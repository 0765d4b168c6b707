/*
 * Turns an event into one line of JSON and back, and makes its console text and timestamp. Reading
 * is stricter than writing: a line with a missing field, a sequence number outside 1 to
 * kMaxSequence or a parameter that fits neither int, float nor string is refused whole, with the
 * reason in the error text.
 */
#include "platform/analytics/AnalyticsEvent.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

namespace orbit {

using OrderedJson = nlohmann::ordered_json;

std::string AnalyticsEvent::ToJsonLine() const {
    OrderedJson p = OrderedJson::object();
    for (const auto& [key, value] : params.entries()) {
        // The held type decides the JSON form: int 5 is written as 5 and float 5 as 5.0, which is
        // how FromJsonLine tells them apart.
        std::visit([&, &k = key](const auto& v) { p[k] = v; }, value);
    }
    OrderedJson j;
    // The ordered JSON type keeps insertion order, so seq stays at the front, where the outbox can
    // read it without a full parse.
    j["seq"] = sequence;
    j["time"] = timestamp;
    j["service"] = service;
    j["event"] = name;
    j["params"] = std::move(p);
    return j.dump();
}

std::optional<AnalyticsEvent> AnalyticsEvent::FromJsonLine(const std::string& line,
                                                           std::string& error) {
    // The last argument turns exceptions off; broken text gives a discarded value instead, tested
    // next.
    OrderedJson j = OrderedJson::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    if (!j.contains("seq") || !j["seq"].is_number_integer() || !j.contains("service") ||
        !j["service"].is_string() || !j.contains("event") || !j["event"].is_string() ||
        !j.contains("params") || !j["params"].is_object()) {
        error = "missing seq, service, event or params";
        return std::nullopt;
    }
    // Read through the unsigned type first: a huge value would wrap in get<int64_t>.
    const auto& seq = j["seq"];
    // A plain 0 is parsed as unsigned and passes this test, so the next condition checks for less
    // than 1 again.
    const bool seqInRange = seq.is_number_unsigned()
                                ? seq.get<uint64_t>() <= uint64_t(kMaxSequence)
                                : seq.get<int64_t>() >= 1 && seq.get<int64_t>() <= kMaxSequence;
    if (!seqInRange || seq.get<int64_t>() < 1) {
        error = "seq out of range";
        return std::nullopt;
    }
    AnalyticsEvent e;
    e.sequence = seq.get<int64_t>();
    e.service = j["service"].get<std::string>();
    e.name = j["event"].get<std::string>();
    // The time is optional: without it the event is still accepted and its timestamp stays empty.
    if (j.contains("time") && j["time"].is_string())
        e.timestamp = j["time"].get<std::string>();
    for (const auto& [key, value] : j["params"].items()) {
        if (value.is_number_integer()) {
            // Checked before the cast to int: 3000000000 is refused here, not wrapped to a
            // negative number.
            const bool fits =
                value.is_number_unsigned()
                    ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                    : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) {
                error = "parameter '" + key + "' is out of the 32-bit range";
                return std::nullopt;
            }
            e.params.Add(key, int(value.get<int64_t>()));
        } else if (value.is_number_float()) {
            const double d = value.get<double>();
            // Written as a negated comparison so that a NaN would be refused too; 1e39 fails
            // because the largest float is about 3.4e38.
            if (!(std::abs(d) <= double(std::numeric_limits<float>::max()))) {
                error = "parameter '" + key + "' is out of the float range";
                return std::nullopt;
            }
            e.params.Add(key, float(d));
        } else if (value.is_string()) {
            e.params.Add(key, value.get<std::string>());
        } else {
            error = "parameter '" + key + "' is neither a number nor a string";
            return std::nullopt;
        }
    }
    return e;
}

std::string AnalyticsEvent::Describe() const {
    std::string out = service + " " + name;
    if (!params.empty())
        out += " " + params.Describe();
    return out;
}

std::string AnalyticsEvent::Now() {
    using namespace std::chrono;
    // Seconds and milliseconds come from this one reading, so they belong to the same instant.
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[96];  // room for any int the fields can hold, so nothing is cut
    std::snprintf(buf, sizeof(buf), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(ms));
    return buf;
}

}  // namespace orbit
