// The analytics outbox read at start from whatever the file holds, then used: peeked, written,
// pumped through a transport that takes half, and read back.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzDir.h"
#include "platform/analytics/OutboxSink.h"
#include "platform/core/Log.h"

namespace {

class HalfTransport : public orbit::OutboxTransport {
public:
    int64_t Send(const std::vector<orbit::AnalyticsEvent>& events) override {
        // Of four events this names the second, of three also the second, and of one that one, so
        // each batch makes progress. The batch must not be empty, as size() - 1 would wrap round.
        return events[(events.size() - 1) / 2].sequence;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (orbit::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const auto& dir = orbit::fuzz::ScratchDir();
    orbit::fuzz::ClearScratch();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the sink opens it.
    std::ofstream(dir / orbit::OutboxSink::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        // The sink lives in its own block so that it is gone before ReadAll reads the same file.
        orbit::OutboxSink sink(dir, 16);
        if (sink.lastSequence() < 0 || sink.lastSequence() > orbit::OutboxSink::kMaxSequence)
            __builtin_trap();
        const int64_t before = sink.lastSequence();
        sink.Peek(8);
        orbit::AnalyticsEvent event;
        event.service = "publisher";
        event.name = "fuzz";
        event.params.Add("n", 1);
        // The sink may refuse the event, but one it accepts must be numbered above everything
        // recovered from the file.
        if (sink.Write(event) && event.sequence <= before)
            __builtin_trap();
        HalfTransport transport;
        sink.Pump(transport, 4);
    }
    int skipped = 0;
    orbit::OutboxSink::ReadAll(dir / orbit::OutboxSink::kFileName, &skipped);
    orbit::Log::ClearCapture();
    return 0;
}
