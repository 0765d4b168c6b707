/*
 * Keeps analytics events in a file, one JSON line each, until a receiver has acknowledged them.
 * Opening scans the file for the highest sequence number and the count of waiting lines; Write
 * then appends under the next number and syncs to disk before it reports success. Peek reads
 * events from the front, while Pump and Acknowledge remove them by copying the remaining lines to
 * a temporary file that is renamed over the outbox. The members for count, missing newline and
 * descriptor describe the file as it stands, so a rewrite must renew them before the next append.
 */
#include "platform/analytics/OutboxSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/store/SaveSync.h"
#include "platform/store/StorePath.h"

namespace orbit {
namespace fs = std::filesystem;

namespace {

// One write call may take only part of the data: if 60 of 100 bytes go through, the next round
// sends the other 40. An interrupted call is repeated, and a result of 0 counts as failure so the
// loop cannot spin for ever.
bool WriteAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Reads an outbox one bounded line at a time, so neither a huge file nor a huge line is ever
// held whole.
class LineReader {
public:
    // A file that does not exist leaves the stream failed, so the first Next returns false and the
    // outbox reads as empty.
    explicit LineReader(const fs::path& file) : in_(file, std::ios::binary) {}

    // The next line without its newline; false at the end. `tooLong` marks a line past
    // kMaxLineBytes (its text is dropped), `complete` is false for a last line with no newline.
    bool Next(std::string_view& line, bool& tooLong, bool& complete) {
        // The returned line points into buffer_ and is overwritten by the next call, so callers
        // copy what they want to keep.
        tooLong = false;
        if (!in_)
            return false;
        in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        const auto count = static_cast<size_t>(in_.gcount());
        // A full buffer with no newline found sets the fail bit. It has to be cleared before
        // ignore can skip the rest of the line, or reading would stop here for good.
        if (in_.fail() && !in_.eof() && count == buffer_.size() - 1) {
            tooLong = true;
            in_.clear();
            in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            complete = !in_.eof();
            line = {};
            return true;
        }
        if (count == 0 && in_.eof())
            return false;
        complete = !in_.eof();
        // The count includes the newline that getline took out, but a last line that ends at the
        // end of the file has none to subtract.
        line = std::string_view(buffer_.data(), complete ? count - 1 : count);
        return true;
    }

private:
    std::ifstream in_;
    std::string buffer_ = std::string(OutboxSink::kMaxLineBytes + 2, '\0');
};

// The sequence number of a line, read straight off the front of the lines this game writes
// ({"seq":N,...}) and by a full parse otherwise.
std::optional<int64_t> SequenceOf(std::string_view line) {
    constexpr std::string_view kPrefix = "{\"seq\":";
    if (line.starts_with(kPrefix)) {
        int64_t seq = 0;
        const char* begin = line.data() + kPrefix.size();
        const char* end = line.data() + line.size();
        const auto [next, ec] = std::from_chars(begin, end, seq);
        // The comma proves that the number was not cut off. The rest of the line is not checked,
        // so a torn {"seq":41,"ti still yields 41 and its number is not handed out again after a
        // restart.
        if (ec == std::errc() && next != end && *next == ',' && seq >= 1 &&
            seq <= OutboxSink::kMaxSequence) {
            return seq;
        }
    }
    std::string error;
    if (auto e = AnalyticsEvent::FromJsonLine(std::string(line), error))
        return e->sequence;
    return std::nullopt;
}

// The first line of a rewritten outbox: the last sequence number handed out, so numbering goes on
// after every event was acknowledged and the file holds nothing else.
constexpr std::string_view kStatePrefix = "{\"last_seq\":";

// Reads {"last_seq":57} as 57, so the next event becomes 58. Zero is valid here, unlike in an
// event, and anything between the number and the closing brace makes it no state line.
std::optional<int64_t> StateSequence(std::string_view line) {
    if (!line.starts_with(kStatePrefix) || !line.ends_with('}'))
        return std::nullopt;
    int64_t seq = 0;
    const char* begin = line.data() + kStatePrefix.size();
    const char* end = line.data() + line.size() - 1;
    const auto [next, ec] = std::from_chars(begin, end, seq);
    if (ec != std::errc() || next != end || seq < 0 || seq > OutboxSink::kMaxSequence)
        return std::nullopt;
    return seq;
}

// A rename is an entry in the folder, so the folder itself is synced for it to survive a power
// cut. This is best effort: a folder that cannot be opened is passed over.
void SyncDirectory(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

fs::path OutboxSink::DefaultDirectory() {
    return ResolveStorePath(std::nullopt).parent_path();
}

// The bound is at least 4, so that a quarter of it is at least one event and KeepBound still keeps
// two.
OutboxSink::OutboxSink(fs::path directory, size_t maxEvents)
    : path_(directory.empty() ? fs::path(kFileName) : directory / kFileName),
      maxEvents_(std::max<size_t>(maxEvents, 4)) {
    std::error_code ec;
    if (path_.has_parent_path()) {
        fs::create_directories(path_.parent_path(), ec);
        if (ec) {
            Log::Error("analytics: cannot create the outbox folder '" +
                       path_.parent_path().string() + "': " + ec.message() +
                       "; events will not be kept");
            return;
        }
    }
    // A rewrite the last process did not finish: the outbox itself is still the whole truth.
    fs::remove(path_.string() + ".tmp", ec);
    // The scan comes first because appending needs its results: the last number and whether the
    // file ends in the middle of a line. KeepBound comes last since it appends a line of its own.
    Scan();
    OpenForAppend();
    if (ok() && pending_ > maxEvents_)
        KeepBound();
}

// Nothing has to be flushed here, as AppendLine syncs each line when it is written.
OutboxSink::~OutboxSink() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Takes the maximum over the state line and all readable events, so their order does not matter: a
// state of 57 followed by events 50 to 52 gives 57. Unreadable and overlong lines count as pending
// but give no number.
void OutboxSink::Scan() {
    LineReader reader(path_);
    std::string_view line;
    bool tooLong = false, complete = true, lastComplete = true;
    pending_ = 0;
    last_ = 0;
    while (reader.Next(line, tooLong, complete)) {
        lastComplete = complete;
        if (line.empty() && !tooLong)
            continue;
        if (const auto state = StateSequence(line)) {
            last_ = std::max(last_, *state);
            continue;
        }
        ++pending_;
        if (tooLong)
            continue;
        if (const auto seq = SequenceOf(line))
            last_ = std::max(last_, *seq);
    }
    needsNewline_ = !lastComplete;
}

// Also called after a rewrite, so an old descriptor is closed first. On failure fd_ stays
// negative, which makes Write return false. Mode 0600 lets only the owner read a newly created
// file.
void OutboxSink::OpenForAppend() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        Log::Error("analytics: cannot open the outbox '" + path_.string() +
                   "': " + std::strerror(errno) + "; events will not be kept");
    }
}

bool OutboxSink::AppendLine(const std::string& json) {
    std::string line;
    // Ends the torn line left by a crash or a failed write, so that only that line is unreadable
    // and not this one too.
    if (needsNewline_)
        line += '\n';
    line += json;
    line += '\n';
    if (!WriteAll(fd_, line) || ::fsync(fd_) != 0)
        return needsNewline_ = true, false;  // a half-written line must not swallow the next one
    needsNewline_ = false;
    ++pending_;
    return true;
}

bool OutboxSink::Write(AnalyticsEvent& event) {
    if (fd_ < 0)
        return false;
    if (last_ >= kMaxSequence) {
        // The flag keeps this error to one log entry instead of one per event.
        if (!exhausted_) {
            Log::Error("analytics: the outbox '" + path_.string() +
                       "' has used up its sequence numbers; new events are not kept");
        }
        exhausted_ = true;
        return false;
    }
    // Must run before the number is taken, because it may append its own event: with last_ at 100,
    // the news of the drop gets 101 and this event 102.
    KeepBound();
    event.sequence = last_ + 1;
    if (!AppendLine(event.ToJsonLine())) {
        Log::Error("analytics: cannot write to the outbox '" + path_.string() +
                   "': " + std::strerror(errno) + "; the event '" + event.name + "' is lost");
        return false;
    }
    last_ = event.sequence;
    SaveFolderChanged();
    return true;
}

// With a bound of 1000 and 1000 lines waiting, keep is 749 and the oldest 251 go; the news line
// makes 750 and the event being written 751. If the rewrite fails nothing is dropped, and Write
// still appends past the bound.
void OutboxSink::KeepBound() {
    if (pending_ < maxEvents_)
        return;
    // Down to three quarters, so the rewrite happens once per quarter of the bound, not per event;
    // one line is left for the news of the drop.
    const size_t keep = maxEvents_ - maxEvents_ / 4 - 1;
    const int64_t removed = Rewrite(0, pending_ - keep);
    if (removed <= 0)
        return;
    dropped_ += removed;
    Log::Warning("analytics: the outbox '" + path_.string() + "' reached its bound of " +
                 std::to_string(maxEvents_) + " events; the oldest " + std::to_string(removed) +
                 " were dropped");
    AnalyticsEvent news;
    news.service = "outbox";
    news.name = "events_dropped";
    // Parameters hold an int, so the 64-bit count is capped at a value that fits.
    news.params.Add("count", static_cast<int>(std::min<int64_t>(removed, 1 << 30)));
    news.timestamp = AnalyticsEvent::Now();
    news.sequence = last_ + 1;
    if (AppendLine(news.ToJsonLine()))
        last_ = news.sequence;
}

// Drops the first `oldest` events and, when throughSequence is above 0, those numbered up to it.
// Returns how many went, or -1 if the outbox could not be replaced. Blank, overlong and unreadable
// lines go as well but are not in the result.
int64_t OutboxSink::Rewrite(int64_t throughSequence, size_t oldest) {
    // The temporary file lies in the same folder, because rename replaces a file in one step only
    // within one file system.
    const std::string temp = path_.string() + ".tmp";
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        Log::Error("analytics: cannot rewrite the outbox '" + path_.string() +
                   "': " + std::strerror(errno));
        return -1;
    }
    LineReader reader(path_);
    std::string_view line;
    // The new state line leads the file. The old one is not copied: it has no seq, so it fails the
    // event parse below.
    std::string chunk = std::string(kStatePrefix) + std::to_string(last_) + "}\n", error;
    bool tooLong = false, complete = true, written = true;
    size_t seen = 0, kept = 0;
    int64_t removed = 0;
    while (written && reader.Next(line, tooLong, complete)) {
        if (tooLong || line.empty())
            continue;
        // A line that goes needs no full parse: with a million events waiting, parsing the ones
        // dropped for the bound was nearly the whole cost of a start.
        if (seen < oldest || throughSequence > 0) {
            const auto seq = SequenceOf(line);
            if (!seq)
                continue;  // never sendable; the rewrite is the moment it goes
            if (seen < oldest) {
                ++seen;
                ++removed;
                continue;
            }
            if (*seq <= throughSequence) {
                ++removed;
                continue;
            }
        }
        if (!AnalyticsEvent::FromJsonLine(std::string(line), error))
            continue;
        chunk.append(line);
        chunk += '\n';
        ++kept;
        // Output is gathered into blocks of about 64 KB, which saves a system call per line and
        // keeps memory use small for a large outbox.
        if (chunk.size() >= 64 * 1024) {
            written = WriteAll(out, chunk);
            chunk.clear();
        }
    }
    // The data must be on disk before the rename, or a crash could leave the outbox name on an
    // incomplete file.
    written = written && WriteAll(out, chunk) && ::fsync(out) == 0;
    // Saved now because close may change errno before the message is built.
    const int writeErrno = errno;
    ::close(out);
    if (!written || ::rename(temp.c_str(), path_.c_str()) != 0) {
        Log::Error("analytics: cannot rewrite the outbox '" + path_.string() +
                   "': " + std::strerror(written ? errno : writeErrno) + "; it is left as it was");
        ::unlink(temp.c_str());
        return -1;
    }
    SyncDirectory(path_);
    // The old descriptor still refers to the replaced file; without reopening, new events would be
    // appended to a file that no longer has a name.
    OpenForAppend();
    pending_ = kept;
    needsNewline_ = false;
    return removed;
}

// Reads from disk on each call and removes nothing, so the same events come back until they are
// acknowledged. The state line fails the parse and is passed over.
std::vector<AnalyticsEvent> OutboxSink::Peek(size_t max) const {
    std::vector<AnalyticsEvent> events;
    LineReader reader(path_);
    std::string_view line;
    std::string error;
    bool tooLong = false, complete = true;
    while (events.size() < max && reader.Next(line, tooLong, complete)) {
        if (tooLong || line.empty())
            continue;
        if (auto e = AnalyticsEvent::FromJsonLine(std::string(line), error))
            events.push_back(std::move(*e));
    }
    return events;
}

// Acknowledging is cumulative: 55 removes every event numbered up to 55. Zero or less removes
// nothing and counts as success.
bool OutboxSink::Acknowledge(int64_t sequence) {
    if (sequence <= 0)
        return true;
    return Rewrite(sequence, 0) >= 0;
}

// With events 50 to 59 sent and 55 returned, six are removed and 56 to 59 wait for the next call.
// If the outbox cannot be rewritten the result is 0 and the same events are sent again, so a
// receiver may see an event twice.
size_t OutboxSink::Pump(OutboxTransport& transport, size_t batch) {
    const std::vector<AnalyticsEvent> events = Peek(batch);
    if (events.empty())
        return 0;
    // A receiver cannot acknowledge what it was not given.
    const int64_t acknowledged = std::min(transport.Send(events), events.back().sequence);
    if (acknowledged <= 0)
        return 0;
    const int64_t removed = Rewrite(acknowledged, 0);
    return removed > 0 ? size_t(removed) : 0;
}

std::vector<AnalyticsEvent> OutboxSink::ReadAll(const fs::path& file, int* skipped) {
    std::vector<AnalyticsEvent> events;
    int bad = 0;
    LineReader reader(file);
    std::string_view line;
    std::string error;
    bool tooLong = false, complete = true;
    while (reader.Next(line, tooLong, complete)) {
        // An overlong line arrives as empty text, so tooLong is tested as well to have it counted
        // as bad and not passed over as blank.
        if ((line.empty() && !tooLong) || StateSequence(line))
            continue;
        std::optional<AnalyticsEvent> e;
        if (!tooLong)
            e = AnalyticsEvent::FromJsonLine(std::string(line), error);
        if (e)
            events.push_back(std::move(*e));
        else
            ++bad;
    }
    if (skipped)
        *skipped = bad;
    return events;
}

}  // namespace orbit
