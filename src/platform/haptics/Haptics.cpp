/*
 * Turns vibration requests into records and passes them on to the installed backend, if there is
 * one. Play and Constant fill a record, decide from the switch whether it plays, store it, and
 * only then call the device. Stop skips the switch. One function-local state holds the switch, the
 * backend and the records.
 */
#include "platform/haptics/Haptics.h"

#include <algorithm>
#include <cmath>

namespace orbit {
namespace {

struct HapticsState {
    // The record list has its full room from the start: a request never allocates.
    HapticsState() { records.reserve(Haptics::kMaxRecords); }

    bool enabled = true;
    std::unique_ptr<HapticsBackend> backend;
    std::vector<HapticRecord> records;
    size_t total = 0;
};

HapticsState& H() {
    static HapticsState s;
    return s;
}

void Record(const HapticRecord& r) {
    HapticsState& s = H();
    // A full list drops its oldest quarter, 1024 of 4096, in one go, so the shift of the remaining
    // records is not paid on every request. The size never passes the reserved room.
    if (s.records.size() >= Haptics::kMaxRecords)
        s.records.erase(s.records.begin(), s.records.begin() + Haptics::kMaxRecords / 4);
    s.records.push_back(r);
    // Not lowered when records are dropped or cleared, so a reader can compare it with the total
    // it saw last.
    ++s.total;
}

const char* PresetWord(HapticPreset p) {
    switch (p) {
        case HapticPreset::Selection:
            return "selection";
        case HapticPreset::Success:
            return "success";
        case HapticPreset::Failure:
            return "failure";
        case HapticPreset::RigidImpact:
            return "rigid-impact";
        case HapticPreset::MediumImpact:
            return "medium-impact";
    }
    return "?";
}

}  // namespace

std::string HapticRecord::Describe() const {
    const char* state = played ? "played" : "off";
    switch (kind) {
        case Kind::Preset:
            return std::string(PresetWord(preset)) + " " + state;
        case Kind::Constant:
            return "constant " + FormatFloat(amplitude) + " " + FormatFloat(frequency) + " " +
                   FormatFloat(duration) + " " + state;
        case Kind::Stop:
            return "stop";
    }
    return "?";
}

void Haptics::Play(HapticPreset preset) {
    HapticRecord r;
    r.kind = HapticRecord::Kind::Preset;
    r.preset = preset;
    r.played = H().enabled;
    Record(r);
    if (r.played && H().backend)
        H().backend->Play(preset);
}

void Haptics::Constant(float amplitude, float frequency, float duration) {
    HapticRecord r;
    r.kind = HapticRecord::Kind::Constant;
    // NaN is caught first because clamp would let it through. Constant(2, NaN, -1) is recorded as
    // 1, 0, 0 and does not play.
    r.amplitude = std::isnan(amplitude) ? 0.0f : std::clamp(amplitude, 0.0f, 1.0f);
    r.frequency = std::isnan(frequency) ? 0.0f : std::clamp(frequency, 0.0f, 1.0f);
    r.duration = std::isnan(duration) ? 0.0f : std::max(duration, 0.0f);
    r.played = H().enabled && r.duration > 0;
    Record(r);
    if (r.played && H().backend)
        H().backend->Constant(r.amplitude, r.frequency, r.duration);
}

void Haptics::Stop() {
    HapticRecord r;
    r.kind = HapticRecord::Kind::Stop;
    r.played = true;
    Record(r);
    // Sent even while switched off; stopping is harmless to the switch's promise of silence.
    if (H().backend)
        H().backend->Stop();
}

void Haptics::SetEnabled(bool enabled) {
    H().enabled = enabled;
    // Switching off also ends what is playing: no vibration of the game outlasts the switch.
    if (!enabled && H().backend)
        H().backend->Stop();
}

bool Haptics::enabled() {
    return H().enabled;
}

// Takes ownership and destroys the previous backend; null leaves recording only.
void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    H().backend = std::move(backend);
}

HapticsBackend* Haptics::backend() {
    return H().backend.get();
}

const std::vector<HapticRecord>& Haptics::records() {
    return H().records;
}

size_t Haptics::totalRecorded() {
    return H().total;
}

void Haptics::ClearRecords() {
    H().records.clear();
}

// The total keeps counting across a reset, so a reader's remembered total never lies ahead of it.
void Haptics::Reset() {
    HapticsState& s = H();
    s.enabled = true;
    s.backend.reset();
    s.records.clear();
}

}  // namespace orbit
