/*
 * Ties recording, replay and the autoplayer to the frame loop. Open picks the mode and sets up the
 * seed, along with the store and screen size where a replay needs them. In a frame, BeforeFrame
 * supplies the input and AfterFrame records what was queued and then moves frame_ on, so
 * BeforeFrame and FrameTime must be called before it to see the same frame number. Finish closes
 * the recording and reports the outcome with a state hash, by which a run and its replay can be
 * compared.
 */
#include "app/autoplay/Session.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>

#include "app/autoplay/SceneView.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Screen.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"

namespace orbit::autoplay {

// A null result has two meanings: with `error` untouched no session was asked for, with a message
// in it the setup failed. A replay returns early, so the autoplay and record options have no
// effect beside it.
std::unique_ptr<Session> Session::Open(const Options& options, bool windowed, std::string& error) {
    if (!options.autoplay && options.recordPath.empty() && options.replayPath.empty())
        return nullptr;
    std::unique_ptr<Session> s(new Session());
    s->options_ = options;
    // A headless recording of nobody playing lasts as long as any headless run.
    if (!windowed && !options.autoplay && options.frames < 0)
        s->options_.frames = 600;
    s->windowed_ = windowed;
    if (!options.replayPath.empty()) {
        std::ifstream in(options.replayPath);
        if (!in) {
            error = "cannot read the recording '" + options.replayPath + "'";
            return nullptr;
        }
        Recording r;
        if (!ReadRecording(in, r, error)) {
            error = options.replayPath + ": " + error;
            return nullptr;
        }
        // A headless replay takes its frame time from the header, and a windowed recording has
        // none there.
        if (!windowed && !r.dt) {
            error = options.replayPath +
                    ": it was recorded in the window; replay it in the window (without "
                    "--headless)";
            return nullptr;
        }
        // The replay starts from the recorded entries, not from whatever the store in use before
        // happens to hold.
        auto store = std::make_unique<MemoryStore>();
        for (const StoreEntry& e : r.store)
            store->Set(e.key, e.value);
        Store::Install(std::move(store));
        Random::InitState(r.seed);
        // In the window the size is not set here; replayScreen hands it out instead.
        if (!windowed)
            Screen::SetSize(r.width, r.height);
        s->replay_ = std::move(r);
        return s;
    }
    // A run that records needs a known seed; one is drawn when none is given.
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    Random::InitState(seed);
    if (options.autoplay)
        s->autoplay_ = std::make_unique<Autoplay>(seed, options.levels);
    if (!options.recordPath.empty()) {
        Recording header;
        header.program = ORBIT_VERSION;
        header.seed = seed;
        header.width = windowed ? options.width : Screen::width();
        header.height = windowed ? options.height : Screen::height();
        // A windowed run leaves this empty and gives each frame's time in AfterFrame.
        if (!windowed)
            header.dt = options.dt;
        // Taken before the first frame, so it is the state the run starts from.
        header.store = Store::Current().Entries();
        s->writer_ = std::make_unique<RecordingWriter>();
        if (!s->writer_->Open(options.recordPath, header, error))
            return nullptr;
        // The listener holds a plain pointer. It stays good when the unique_ptr is handed to the
        // caller, since the Session itself does not move, and the destructor takes the listener
        // away.
        Session* self = s.get();
        Input::SetQueueListener([self](const InputEvent& e) { self->pending_.push_back(e); });
    }
    return s;
}

// Without this the input queue would go on calling a listener that points to a destroyed session.
Session::~Session() {
    if (writer_)
        Input::SetQueueListener(nullptr);
}

std::optional<std::pair<int, int>> Session::replayScreen() const {
    if (!replay_)
        return std::nullopt;
    return std::make_pair(replay_->width, replay_->height);
}

// A replay queues the frame's recorded events in their old order; a frame with no line in the
// recording gets none.
void Session::BeforeFrame(float dt) {
    if (replay_) {
        const auto it = replay_->frames.find(frame_);
        if (it != replay_->frames.end()) {
            for (const InputEvent& e : it->second.events)
                Input::Queue(e);
        }
        return;
    }
    if (autoplay_)
        autoplay_->BeforeFrame(dt);
}

// The frame's own time comes first, then the header's fixed one, then the real one. With 0.02 in
// the header, a frame without its own dt runs at 0.02 whatever the clock says.
float Session::FrameTime(float realDt) const {
    if (!replay_)
        return realDt;
    const auto it = replay_->frames.find(frame_);
    if (it != replay_->frames.end() && it->second.dt)
        return *it->second.dt;
    return replay_->dt ? *replay_->dt : realDt;
}

void Session::AfterFrame(float dt) {
    if (writer_) {
        // Uses frame_ before it moves on, so the events are filed under the number at which
        // BeforeFrame will queue them in a replay.
        writer_->Frame(frame_, windowed_ ? std::optional<float>(dt) : std::nullopt, pending_);
        // Without this the same events would be written again with every later frame.
        pending_.clear();
    }
    ++frame_;
    if (autoplay_) {
        autoplay_->AfterFrame(dt);
        // No console reads the log's capture, the analytics history or the haptics records in
        // this run; emptied at every level they stay the size of one level's instead of filling
        // toward their limits over a long run (what the soak would count as growth).
        if (autoplay_->levelsWon() != levelsSeen_) {
            levelsSeen_ = autoplay_->levelsWon();
            Log::ClearCapture();
            Analytics::ClearHistory();
            Haptics::ClearRecords();
        }
    }
}

bool Session::finished() const {
    // With a frameCount of 600, frame 599 is the last one played.
    if (replay_)
        return frame_ >= replay_->frameCount;
    // A negative limit means none.
    if (options_.frames >= 0 && frame_ >= options_.frames)
        return true;
    return autoplay_ && autoplay_->done();
}

// A failure sets the status to 1 but does not end the report, so the later messages and the hash
// still come out.
int Session::Finish(std::ostream& out, std::ostream& err) {
    int status = 0;
    std::string error;
    if (writer_ && !writer_->Close(frame_, error)) {
        err << "orbitrun: " << error << "\n";
        status = 1;
    }
    if (autoplay_) {
        out << "autoplay: " << autoplay_->levelsWon() << " levels won in " << frame_ << " frames\n";
        if (!options_.progressionPath.empty()) {
            // The plot goes beside the table under the same name: "run.csv" gives "run.png".
            const std::string plot =
                std::filesystem::path(options_.progressionPath).replace_extension(".png").string();
            // When the table cannot be written the plot is not tried, so `error` keeps the first
            // message.
            if (!WriteProgressionCsv(options_.progressionPath, autoplay_->rows(), error) ||
                !WriteProgressionPlot(plot, autoplay_->rows(), error)) {
                err << "orbitrun: " << error << "\n";
                status = 1;
            }
        }
        if (autoplay_->stuck()) {
            err << "orbitrun: autoplay " << autoplay_->stuckReport() << "\n";
            status = 1;
        } else if (options_.levels > 0 && autoplay_->levelsWon() < options_.levels) {
            // Ended by --frames, a screenshot or a closed window: what was asked for, no fault.
            out << "autoplay: stopped before level " << autoplay_->levelsWon() + 1 << " of "
                << options_.levels << "\n";
        }
    }
    char hash[32];
    // Padded with zeros to 16 hex digits, so hashes have one width and compare as text.
    std::snprintf(hash, sizeof hash, "%016" PRIx64, StateHash());
    out << (replay_ ? "replay" : "run") << " state hash = " << hash << "\n";
    return status;
}

}  // namespace orbit::autoplay
