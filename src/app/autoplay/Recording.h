#pragma once
// Recorded input, as JSON lines (docs/replay.md): a header with the format version, the program
// version, the seed, the screen size, the frame time of a headless run and the starting store;
// then one line per frame that had input events, with the frame number (and, for a windowed run,
// a line for every frame with its frame time); last, the number of frames the run lasted.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"

namespace orbit::autoplay {

inline constexpr int kReplayFormatVersion = 1;

struct RecordedFrame {
    std::optional<float> dt;  // windowed runs: the frame's real frame time
    std::vector<InputEvent> events;
};

struct Recording {
    std::string program;  // the program version that recorded it
    std::uint32_t seed = 0;
    int width = 0, height = 0;
    std::optional<float> dt;  // the fixed frame time of a headless recording
    std::vector<StoreEntry> store;
    std::map<long, RecordedFrame> frames;  // by frame number, from 0
    long frameCount = 0;                   // frames the recorded run lasted
};

// Writes a recording line by line as the run goes.
class RecordingWriter {
public:
    // False with a message when the file cannot be opened.
    bool Open(const std::string& path, const Recording& header, std::string& error);
    // One frame: its events and, for a windowed run, its frame time.
    void Frame(long frame, std::optional<float> dt, const std::vector<InputEvent>& events);
    bool Close(long frameCount, std::string& error);

private:
    std::string path_;
    std::unique_ptr<std::ofstream> out_;
};

// Reads a whole recording; false with a message naming the line on a bad file, and on one of
// another format version.
bool ReadRecording(std::istream& in, Recording& out, std::string& error);

}  // namespace orbit::autoplay
