#include "platform/analytics/OutboxSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/store/SaveSync.h"
#include "platform/store/StorePath.h"

namespace orbit {
namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, const std::string& data) {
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

}  // namespace

fs::path OutboxSink::DefaultDirectory() {
    return ResolveStorePath(std::nullopt).parent_path();
}

OutboxSink::OutboxSink(fs::path directory) : path_(std::move(directory) / kFileName) {
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    if (ec) {
        Log::Error("analytics: cannot create the outbox folder '" + path_.parent_path().string() +
                   "': " + ec.message() + "; events will not be kept");
        return;
    }
    {
        std::ifstream in(path_, std::ios::binary);
        if (in) {
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            needsNewline_ = !text.empty() && text.back() != '\n';
        }
    }
    for (const AnalyticsEvent& e : ReadAll(path_))
        last_ = std::max(last_, e.sequence);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        Log::Error("analytics: cannot open the outbox '" + path_.string() +
                   "': " + std::strerror(errno) + "; events will not be kept");
    }
}

OutboxSink::~OutboxSink() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool OutboxSink::Write(AnalyticsEvent& event) {
    if (fd_ < 0)
        return false;
    event.sequence = last_ + 1;
    std::string line;
    if (needsNewline_)
        line += '\n';
    line += event.ToJsonLine();
    line += '\n';
    if (!WriteAll(fd_, line) || ::fsync(fd_) != 0) {
        Log::Error("analytics: cannot write to the outbox '" + path_.string() +
                   "': " + std::strerror(errno) + "; the event '" + event.name + "' is lost");
        // A half-written line must not swallow the next one.
        needsNewline_ = true;
        return false;
    }
    needsNewline_ = false;
    last_ = event.sequence;
    SaveFolderChanged();
    return true;
}

std::vector<AnalyticsEvent> OutboxSink::ReadAll(const fs::path& file, int* skipped) {
    std::vector<AnalyticsEvent> events;
    int bad = 0;
    std::ifstream in(file);
    std::string line, error;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        if (auto e = AnalyticsEvent::FromJsonLine(line, error))
            events.push_back(std::move(*e));
        else
            ++bad;
    }
    if (skipped)
        *skipped = bad;
    return events;
}

}  // namespace orbit
