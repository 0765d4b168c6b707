/*
 * Converts field values to text and JSON and back, and words a field's unit and range for people
 * to read. Numbers are written through FormatFloat. Vector text is split at commas and each piece
 * goes through ParseFloatText; colours accept that form as well as hex. Rotations are stored as
 * three Euler angles and pass through the Vector3 traits. Parsers report bad input by returning
 * false, and the colour and rotation ones also carry a message.
 */
#include "platform/core/Field.h"

#include <cctype>
#include <cmath>

#include "platform/core/CharConv.h"

namespace orbit {

// An infinite bound counts as absent: min 0 with an infinite max gives "at least 0", while 0 and 5
// give "0 to 5".
std::string FieldInfo::RangeText() const {
    if (!std::isfinite(max))
        return "at least " + FormatFloat(min);
    if (!std::isfinite(min))
        return "at most " + FormatFloat(max);
    return FormatFloat(min) + " to " + FormatFloat(max);
}

// Joins whichever parts exist, adding a separator only after earlier text: unit "m", range 0 to 5
// and description "Reach" give "m, 0 to 5: Reach".
std::string FieldInfo::Describe() const {
    std::string text = unit;
    if (HasRange()) {
        if (!text.empty())
            text += ", ";
        text += RangeText();
    }
    // Reads the first character, so description may be empty but must not be null.
    if (*description) {
        if (!text.empty())
            text += ": ";
        text += description;
    }
    return text;
}

Json ParseJson(std::string_view text) {
    return Json::parse(text);
}

std::string JsonText(const Json& j) {
    return j.dump();
}

std::string FormatFloat(float value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    if (value == 0)
        return "0";  // also for -0
    char buf[32];
    return std::string(buf, ShortestChars(buf, buf + sizeof buf, value));
}

std::string FormatFloat(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    if (value == 0)
        return "0";
    // Larger than the float buffer because a double can need 17 significant digits to read back
    // exactly, against 9 for a float.
    char buf[40];
    return std::string(buf, ShortestChars(buf, buf + sizeof buf, value));
}

std::string FormatVector(const float* v, int n) {
    std::string s = "(";
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ", ";
        s += FormatFloat(v[i]);
    }
    return s + ")";
}

namespace {
std::string_view Trim(std::string_view t) {
    // The cast matters: std::isspace is undefined for a negative char, which bytes above 127 can
    // be.
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
        t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.remove_suffix(1);
    return t;
}
}  // namespace

bool ParseFloatText(std::string_view text, float& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    return ParseWholeFloat(text, out);
}

bool ParseIntText(std::string_view text, int& out) {
    text = Trim(text);
    // std::from_chars rejects a leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used, so "12px" and "3.5" fail, as does a value too large for int. In
    // each case out keeps its old value.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return false;
    out = v;
    return true;
}

bool ParseBoolText(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

// Needs exactly n numbers, with optional matching brackets. Components are written as they are
// read, so a failure can leave out partly changed: "(1, 2)" with n = 3 sets the first two and
// returns false.
bool ParseVectorText(std::string_view text, float* out, int n) {
    text = Trim(text);
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
    } else if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        text = text.substr(1, text.size() - 2);
    }
    int count = 0;
    for (;;) {
        const size_t comma = text.find(',');
        // The count is tested first, so an extra component fails before out[n] is touched. Without
        // a comma, substr takes the rest of the text; after a trailing comma that rest is empty
        // and fails.
        if (count == n || !ParseFloatText(text.substr(0, comma), out[count]))
            return false;
        ++count;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return count == n;
}

bool FieldTraits<Color>::FromJson(Color& c, const Json& j, std::string& e) {
    if (j.is_string())
        return FromText(c, j.get<std::string>(), e);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        e = "expected [r, g, b] or [r, g, b, a] or \"#rrggbb\"";
        return false;
    }
    // Checks every component before c is assigned, so a bad array leaves the colour as it was.
    for (const auto& x : j) {
        if (!x.is_number()) {
            e = "colour components must be numbers";
            return false;
        }
    }
    c = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
              j.size() == 4 ? j[3].get<float>() : 1.0f);
    return true;
}

bool FieldTraits<Color>::FromText(Color& c, std::string_view t, std::string& e) {
    t = Trim(t);
    if (!t.empty() && t.front() == '#' && (t.size() == 7 || t.size() == 9)) {
        // Alpha starts at 255, so six digits give an opaque colour: "#ff8000" reads 255, 128, 0
        // and becomes about (1, 0.502, 0, 1).
        unsigned v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < (t.size() - 1) / 2; ++i) {
            auto r = std::from_chars(t.data() + 1 + 2 * i, t.data() + 3 + 2 * i, v[i], 16);
            if (r.ec != std::errc()) {
                e = "bad hex colour '" + std::string(t) + "'";
                return false;
            }
        }
        c = Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    // With three components the first attempt fails without reaching v[3], so alpha is still 1
    // when the second succeeds.
    if (ParseVectorText(t, v, 4) || ParseVectorText(t, v, 3)) {
        c = Color(v[0], v[1], v[2], v[3]);
        return true;
    }
    e = "expected (r, g, b, a) or #rrggbb";
    return false;
}

Json FieldTraits<Quaternion>::ToJson(const Quaternion& q) {
    const Vector3 e = Mathf::EulerAngles(q);
    return Json::array({e.x, e.y, e.z});
}

// Parses into a separate vector, so q changes only on success.
bool FieldTraits<Quaternion>::FromJson(Quaternion& q, const Json& j, std::string& e) {
    Vector3 v;
    if (!FieldTraits<Vector3>::FromJson(v, j, e))
        return false;
    q = Mathf::Euler(v);
    return true;
}

std::string FieldTraits<Quaternion>::ToText(const Quaternion& q) {
    const Vector3 e = Mathf::EulerAngles(q);
    // Passes the address of x as an array of three floats, which relies on x, y and z lying next
    // to each other in Vector3.
    return FormatVector(&e.x, 3);
}

bool FieldTraits<Quaternion>::FromText(Quaternion& q, std::string_view t, std::string& e) {
    Vector3 v;
    if (!FieldTraits<Vector3>::FromText(v, t, e))
        return false;
    q = Mathf::Euler(v);
    return true;
}

}  // namespace orbit
