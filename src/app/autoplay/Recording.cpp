/*
 * Turns a run's input into JSON lines and back. RecordingWriter writes the header on Open, then a
 * line for each frame that has events or a frame time, then the frame count on Close.
 * ReadRecording rebuilds a Recording from such a stream and stops at the first line that breaks
 * the format. EventJson pairs with EventFromJson and StoreJson with StoreFromJson, so a change to
 * what one side writes needs the same change in the other.
 */
#include "app/autoplay/Recording.h"

#include <fstream>
#include <istream>

#include <nlohmann/json.hpp>

namespace orbit::autoplay {
namespace {

using nlohmann::json;

// The event kinds by name, in the order of InputEvent::Kind.
const char* const kKindNames[] = {"down", "move", "up", "cancel", "key", "mouse", "pointer"};
constexpr int kKindCount = int(sizeof(kKindNames) / sizeof(kKindNames[0]));

// Each kind writes only the fields it uses, and EventFromJson fills the others with zero or false:
// a contact's end carries its id but no position.
json EventJson(const InputEvent& e) {
    json j = {{"type", kKindNames[int(e.kind)]}};
    switch (e.kind) {
        case InputEvent::ContactDown:
        case InputEvent::ContactMove:
            j["id"] = e.id;
            j["x"] = e.pixels.x;
            j["y"] = e.pixels.y;
            break;
        case InputEvent::ContactUp:
        case InputEvent::ContactCancel:
            j["id"] = e.id;
            break;
        case InputEvent::Key:
            // A key's code sits in id; it goes out by name, and the reader gets the code back
            // through KeyFromName.
            j["key"] = KeyName(KeyCode(e.id));
            j["down"] = e.down;
            break;
        case InputEvent::Mouse:
            j["button"] = e.id;
            j["down"] = e.down;
            break;
        case InputEvent::MousePos:
            j["x"] = e.pixels.x;
            j["y"] = e.pixels.y;
            break;
    }
    return j;
}

bool EventFromJson(const json& j, InputEvent& e, std::string& error) {
    const std::string type = j.value("type", "");
    int kind = 0;
    // The index of the matching name is the kind's number: "move" stops the loop at 1. With no
    // match it ends at kKindCount, which must not reach the cast below.
    while (kind < kKindCount && type != kKindNames[kind])
        ++kind;
    if (kind == kKindCount) {
        error = "unknown event type '" + type + "'";
        return false;
    }
    e.kind = InputEvent::Kind(kind);
    e.pixels = {j.value("x", 0.0f), j.value("y", 0.0f)};
    e.down = j.value("down", false);
    if (e.kind == InputEvent::Key) {
        const KeyCode key = KeyFromName(j.value("key", ""));
        if (key == KeyCode::None) {
            error = "unknown key '" + j.value("key", "") + "'";
            return false;
        }
        e.id = int(key);
    } else {
        // Mouse buttons share the id field with contacts but go by another name in the file; a
        // pointer position has neither, so its id becomes 0.
        e.id = j.value(e.kind == InputEvent::Mouse ? "button" : "id", 0);
    }
    return true;
}

json StoreJson(const std::vector<StoreEntry>& entries) {
    json list = json::array();
    for (const StoreEntry& entry : entries) {
        json value;
        switch (TypeOfValue(entry.value)) {
            case StoreType::Int:
                value = std::get<std::int32_t>(entry.value);
                break;
            case StoreType::Float:
                value = std::get<float>(entry.value);
                break;
            case StoreType::String:
                value = std::get<std::string>(entry.value);
                break;
        }
        // The type name goes along so that the reader restores the same kind of value instead of
        // guessing it from the JSON number.
        list.push_back({entry.key, StoreTypeName(TypeOfValue(entry.value)), value});
    }
    return list;
}

// Appends entry by entry, so after a bad entry the earlier ones stay in `out`; only the result
// tells of the failure.
bool StoreFromJson(const json& list, std::vector<StoreEntry>& out, std::string& error) {
    if (!list.is_array()) {
        error = "\"store\" must be a list of [key, type, value]";
        return false;
    }
    for (const json& item : list) {
        if (!item.is_array() || item.size() != 3 || !item[0].is_string() || !item[1].is_string()) {
            error = "a store entry must be [key, type, value], not " + item.dump();
            return false;
        }
        const auto type = StoreTypeFromName(item[1].get<std::string>());
        const json& v = item[2];
        StoreEntry entry{item[0].get<std::string>(), std::int32_t(0)};
        // The value must suit the named type: 3 will do for an int or a float, 3.5 for a float
        // only.
        if (type == StoreType::Int && v.is_number_integer()) {
            entry.value = v.get<std::int32_t>();
        } else if (type == StoreType::Float && v.is_number()) {
            entry.value = v.get<float>();
        } else if (type == StoreType::String && v.is_string()) {
            entry.value = v.get<std::string>();
        } else {
            error = "store entry " + item.dump() + " has a bad type or value";
            return false;
        }
        out.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

// Starts the file afresh, dropping what it held, and writes the header as the first line, the only
// place where ReadRecording looks for it. The path is kept for the message in Close.
bool RecordingWriter::Open(const std::string& path, const Recording& header, std::string& error) {
    path_ = path;
    out_ = std::make_unique<std::ofstream>(path);
    if (!*out_) {
        error = "cannot write the recording '" + path + "'";
        return false;
    }
    json h = {{"format", "orbitrun-replay"},
              {"formatVersion", kReplayFormatVersion},
              {"program", header.program},
              {"seed", header.seed},
              {"screen", {header.width, header.height}},
              {"store", StoreJson(header.store)}};
    // The null marks a windowed run: the reader leaves dt empty for it, and the frame times come
    // from the frame lines.
    h["dt"] = header.dt ? json(*header.dt) : json(nullptr);
    *out_ << h.dump() << '\n';
    return true;
}

void RecordingWriter::Frame(long frame, std::optional<float> dt,
                            const std::vector<InputEvent>& events) {
    // A headless frame without events needs no line, as the header's dt covers it. A windowed
    // frame passes its dt and is written even when nothing happened.
    if (!out_ || (events.empty() && !dt))
        return;
    json line = {{"frame", frame}};
    if (dt)
        line["dt"] = *dt;
    // Made an array up front, so that a frame without events writes [] and not null.
    json list = json::array();
    for (const InputEvent& e : events)
        list.push_back(EventJson(e));
    line["events"] = std::move(list);
    *out_ << line.dump() << '\n';
}

// With no stream held there is nothing to write and the result is true; that goes for a second
// call too, as the first lets the stream go.
bool RecordingWriter::Close(long frameCount, std::string& error) {
    if (!out_)
        return true;
    *out_ << json({{"end", frameCount}}).dump() << '\n';
    // Writes are buffered and Frame checks none of them. After the flush the stream's state shows
    // a failure at any point since Open.
    out_->flush();
    const bool ok = bool(*out_);
    out_.reset();
    if (!ok)
        error = "cannot write the recording '" + path_ + "'";
    return ok;
}

// Adds to what `out` already holds without clearing it, so it wants a fresh Recording; after a
// failure that may be partly filled.
bool ReadRecording(std::istream& in, Recording& out, std::string& error) {
    std::string text;
    int lineNumber = 0;
    bool ended = false;
    // The new text is put together before it is assigned, so `error` itself can be passed as the
    // message.
    auto fail = [&](const std::string& message) {
        error = "line " + std::to_string(lineNumber) + ": " + message;
        return false;
    };
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.empty())
            continue;
        // With exceptions turned off, bad syntax gives a discarded value instead of a throw.
        const json j = json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            return fail("not a JSON object");
        if (lineNumber == 1) {
            if (j.value("format", "") != "orbitrun-replay")
                return fail("not an orbitrun recording (no \"format\": \"orbitrun-replay\")");
            const int version = j.value("formatVersion", -1);
            if (version != kReplayFormatVersion) {
                return fail("the recording has format version " + std::to_string(version) +
                            "; this orbitrun plays format version " +
                            std::to_string(kReplayFormatVersion) + " only");
            }
            const json screen = j.value("screen", json::array());
            // The parser keeps a whole number without a minus sign as unsigned, so this test turns
            // down negative and fractional seeds.
            if (!j.contains("seed") || !j["seed"].is_number_unsigned() || !screen.is_array() ||
                screen.size() != 2 || !screen[0].is_number_integer() ||
                !screen[1].is_number_integer())
                return fail("the header needs \"seed\" and \"screen\": [width, height]");
            out.program = j.value("program", "");
            out.seed = j["seed"].get<std::uint32_t>();
            out.width = screen[0].get<int>();
            out.height = screen[1].get<int>();
            if (out.width < 64 || out.height < 64 || out.width > 8192 || out.height > 8192)
                return fail("the screen size must lie between 64 and 8192 pixels");
            // A missing or null dt leaves out.dt empty, which is how Session::Open knows a
            // windowed recording.
            if (j.contains("dt") && j["dt"].is_number()) {
                out.dt = j["dt"].get<float>();
                if (!(*out.dt > 0 && *out.dt <= 1))
                    return fail("\"dt\" must lie above 0 and at most 1");
            }
            if (!StoreFromJson(j.value("store", json::array()), out.store, error))
                return fail(error);
            continue;
        }
        if (ended)
            return fail("nothing may follow the \"end\" line");
        if (j.contains("end")) {
            if (!j["end"].is_number_integer() || j["end"].get<long>() < 0)
                return fail("\"end\" must be a frame count");
            // Replaces the count gathered from the frame lines, since quiet frames may follow the
            // last one written: with the last events in frame 41 and an end of 600, the run lasts
            // 600 frames, not 42.
            out.frameCount = j["end"].get<long>();
            ended = true;
            continue;
        }
        if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long>() < 0)
            return fail("a frame line needs \"frame\": N");
        RecordedFrame frame;
        if (j.contains("dt")) {
            if (!j["dt"].is_number() || !(j["dt"].get<float>() > 0 && j["dt"].get<float>() <= 1))
                return fail("\"dt\" must lie above 0 and at most 1");
            frame.dt = j["dt"].get<float>();
        }
        for (const json& e : j.value("events", json::array())) {
            InputEvent event{InputEvent::ContactDown};
            if (!e.is_object() || !EventFromJson(e, event, error))
                return fail(e.is_object() ? error : "an event must be an object");
            frame.events.push_back(event);
        }
        const long number = j["frame"].get<long>();
        // When a frame number comes twice, the later line replaces the earlier.
        out.frames[number] = std::move(frame);
        out.frameCount = std::max(out.frameCount, number + 1);
    }
    if (lineNumber == 0)
        return fail("the recording is empty");
    // Without a dt in the header, only frame lines can supply the recorded frame times.
    if (!out.dt && out.frames.empty())
        return fail("a windowed recording needs a line per frame");
    return true;
}

}  // namespace orbit::autoplay
