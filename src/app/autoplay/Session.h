#pragma once
// What runs around every frame of an autoplay, a recording or a replay, headless or in the
// window: before the frame the autoplayer's or the recording's input is queued, after it the
// frame's events are written and the watchdog looks; at the end the reports are written and
// the state hash printed.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Recording.h"

namespace orbit::autoplay {

class Session {
public:
    // Nothing to do without --autoplay, --record or --replay: null, and no error. Null with an
    // error for a bad replay file or one that cannot be written. Call it before the scene loads:
    // it seeds the random source and, for a replay, installs the recorded store in memory (the
    // store on disk stays as it was) and, for a headless replay, the screen size.
    static std::unique_ptr<Session> Open(const Options& options, bool windowed, std::string& error);
    ~Session();

    // The recorded screen size, for the window a replay opens.
    std::optional<std::pair<int, int>> replayScreen() const;
    void BeforeFrame(float dt);
    // A windowed replay runs at the recorded frame time.
    float FrameTime(float realDt) const;
    void AfterFrame(float dt);
    bool finished() const;
    // Writes the progression report, closes the recording, prints the result and the state
    // hash; the exit status.
    int Finish(std::ostream& out, std::ostream& err);

private:
    Session() = default;

    Options options_;
    bool windowed_ = false;
    std::unique_ptr<Autoplay> autoplay_;
    std::unique_ptr<RecordingWriter> writer_;
    std::optional<Recording> replay_;
    std::vector<InputEvent> pending_;
    long frame_ = 0;
    int levelsSeen_ = 0;
    std::string error_;
};

}  // namespace orbit::autoplay
