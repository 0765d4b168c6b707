// The outbox's limits: a bound on its size, the transport's send and acknowledge, hostile lines.

#include "platform/analytics/OutboxSink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace orbit {
namespace {
namespace fs = std::filesystem;

// Gives each test its own empty folder and reads the outbox file back from disk, so the checks
// cover what was really written and not just what the sink holds in memory.
class OutboxSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        std::string pattern = (fs::temp_directory_path() / "orbit-outbox-XXXXXX").string();
        // mkdtemp replaces the X characters in place and creates the folder, so it needs a
        // writable string, which afterwards holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The number n marks the event's content; the sink hands out the sequence number separately,
    // and the two can drift apart.
    static bool WriteEvent(OutboxSink& sink, int n) {
        AnalyticsEvent e;
        e.service = "publisher";
        e.name = "level_started";
        e.params.Add("n", n);
        return sink.Write(e);
    }
    // Lines of the outbox file that are events, in file order.
    std::vector<AnalyticsEvent> Events() const {
        return OutboxSink::ReadAll(dir_ / OutboxSink::kFileName);
    }
    // Counts raw lines, including those that ReadAll does not return as events, such as the
    // numbering line.
    size_t FileLines() const {
        std::ifstream in(dir_ / OutboxSink::kFileName);
        size_t lines = 0;
        for (std::string line; std::getline(in, line);)
            ++lines;
        return lines;
    }

    fs::path dir_;
};

TEST_F(OutboxSinkTest, PastTheBoundTheOldestAreDroppedAndCounted) {
    OutboxSink sink(dir_, 8);
    for (int n = 1; n <= 40; ++n)
        ASSERT_TRUE(WriteEvent(sink, n));

    const std::vector<AnalyticsEvent> events = Events();
    EXPECT_LE(events.size(), 8u);
    EXPECT_LE(FileLines(), 9u) << "events and the numbering line";
    int64_t droppedNews = 0, previous = 0;
    for (const AnalyticsEvent& e : events) {
        // Dropping may leave gaps between numbers, so only their rising order is checked.
        EXPECT_GT(e.sequence, previous) << "numbers only go up";
        previous = e.sequence;
        // A drop is itself reported as an event, which takes up room within the bound and carries
        // the number dropped as its first parameter.
        if (e.name == "events_dropped")
            droppedNews += std::get<int>(e.params.entries().front().second);
    }
    EXPECT_EQ(events.back().Describe(), "publisher level_started n=40");
    // Every write is either still waiting or counted as dropped (news of older drops included).
    EXPECT_GT(sink.dropped(), 0);
    EXPECT_TRUE(Log::Contains("the oldest"));
    EXPECT_GE(droppedNews, 1);
}

TEST_F(OutboxSinkTest, AFileOverTheBoundAtStartIsCutWithoutLosingTheNewest) {
    {
        // The larger bound lets all 300 events reach the file, and the scope closes this sink
        // before a smaller one opens the same file.
        OutboxSink big(dir_, 1000);
        for (int n = 1; n <= 300; ++n)
            ASSERT_TRUE(WriteEvent(big, n));
    }
    OutboxSink sink(dir_, 20);
    EXPECT_LE(sink.pending(), 20u);
    // Opening cuts the file to 20 and records that as event 301, so the next write is number 302
    // although its n is 301.
    EXPECT_EQ(sink.lastSequence(), 301) << "300 events and the news of the drop";
    ASSERT_TRUE(WriteEvent(sink, 301));
    EXPECT_EQ(Events().back().sequence, 302);
    EXPECT_EQ(Events().back().Describe(), "publisher level_started n=301");
}

class FakeTransport : public OutboxTransport {
public:
    // How many of each batch the receiver takes.
    explicit FakeTransport(size_t accepts) : accepts_(accepts) {}
    // Returns the sequence number of the last event taken. With accepts_ at 2 and events 1, 2 and
    // 3 it returns 2.
    int64_t Send(const std::vector<AnalyticsEvent>& events) override {
        received.insert(received.end(), events.begin(), events.end());
        // Handled apart because accepts_ - 1 would wrap round for an unsigned 0. Returning 0
        // acknowledges nothing.
        if (accepts_ == 0)
            return 0;
        // A receiver that claims more than it got must not remove unsent events.
        return accepts_ >= events.size() ? events.back().sequence + 100
                                         : events[accepts_ - 1].sequence;
    }
    std::vector<AnalyticsEvent> received;

private:
    size_t accepts_;
};

TEST_F(OutboxSinkTest, AcknowledgedEventsLeaveTheFileAndNumberingGoesOnAfterARestart) {
    {
        OutboxSink sink(dir_);
        for (int n = 1; n <= 5; ++n)
            ASSERT_TRUE(WriteEvent(sink, n));

        FakeTransport refuses(0);
        EXPECT_EQ(sink.Pump(refuses, 10), 0u);
        EXPECT_EQ(Events().size(), 5u);

        FakeTransport takesTwo(2);
        // Events 1 to 3 are offered and two are taken, so 3 stays at the front of the file and
        // will be sent again.
        EXPECT_EQ(sink.Pump(takesTwo, 3), 2u);
        ASSERT_EQ(takesTwo.received.size(), 3u);
        EXPECT_EQ(Events().front().sequence, 3);

        FakeTransport takesAll(100);
        // The batch is events 3 and 4, and the transport answers 104. The sink must limit that to
        // what it sent, or the unsent event 5 would be removed too.
        EXPECT_EQ(sink.Pump(takesAll, 2), 2u) << "only what it was given";
        ASSERT_EQ(Events().size(), 1u);
        EXPECT_EQ(Events().front().sequence, 5);
        EXPECT_TRUE(sink.Acknowledge(5));
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(sink.pending(), 0u);
    }
    // No events are left in the file, so the last number has to survive in some other way than
    // through them.
    OutboxSink next(dir_);
    EXPECT_EQ(next.lastSequence(), 5);
    ASSERT_TRUE(WriteEvent(next, 6));
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events().front().sequence, 6) << "a sequence number is never handed out twice";
}

TEST_F(OutboxSinkTest, HostileLinesAreSkippedAndNumberingStaysInRange) {
    // Covers sequence numbers at or beyond the 64-bit limit or below zero, parameters too large
    // for their types, a service of the wrong type, very deep nesting, an oversized line and an
    // embedded zero byte. The last string gives its length because a plain C string would end at
    // the zero.
    const std::string hostile[] = {
        R"({"seq":9223372036854775807,"service":"a","event":"b","params":{}})",
        R"({"seq":18446744073709551615,"service":"a","event":"b","params":{}})",
        R"({"seq":-4,"service":"a","event":"b","params":{}})",
        R"({"seq":7,"service":"a","event":"b","params":{"x":1e300}})",
        R"({"seq":8,"service":"a","event":"b","params":{"x":1099511627776}})",
        R"({"seq":9,"service":5,"event":"b","params":{}})",
        std::string(30000, '[') + std::string(30000, ']'),
        std::string(200 * 1024, 'x'),
        std::string("{\"seq\":10,\0\"x", 12),
    };
    {
        std::ofstream out(dir_ / OutboxSink::kFileName, std::ios::binary);
        out << R"({"seq":3,"service":"publisher","event":"ok","params":{"n":1}})"
            << "\n";
        for (const std::string& line : hostile)
            out << line << "\n";
    }
    OutboxSink sink(dir_);
    int skipped = 0;
    const std::vector<AnalyticsEvent> events =
        OutboxSink::ReadAll(dir_ / OutboxSink::kFileName, &skipped);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(skipped, int(std::size(hostile)));
    ASSERT_TRUE(WriteEvent(sink, 2));
    // The good event 3 makes 4 the lowest possible next number. The highest is 11, one past the 10
    // in a skipped line; the huge numbers must not carry over.
    EXPECT_GE(sink.lastSequence(), 4);
    EXPECT_LE(sink.lastSequence(), 11);
    EXPECT_EQ(sink.Peek(10).size(), 2u);
}

TEST_F(OutboxSinkTest, UsedUpSequenceNumbersRefuseNewEventsWithOneError) {
    // The only event already holds the highest number, so there is none left to give out.
    std::ofstream(dir_ / OutboxSink::kFileName)
        << R"({"seq":)" << OutboxSink::kMaxSequence
        << R"(,"service":"publisher","event":"ok","params":{}})"
        << "\n";
    OutboxSink sink(dir_);
    // Both writes fail and leave the file as it was, but the error is logged only once, so a long
    // session does not flood the log.
    EXPECT_FALSE(WriteEvent(sink, 1));
    EXPECT_FALSE(WriteEvent(sink, 2));
    EXPECT_EQ(Log::Count("used up its sequence numbers"), 1);
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(OutboxSinkTest, NoFolderMeansTheCurrentDirectory) {
    // The working directory belongs to the whole process, so it is saved here and restored before
    // the checks. The expectations in between do not end the test when they fail, so the restore
    // is still reached.
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    {
        OutboxSink sink({});
        EXPECT_TRUE(sink.ok());
        EXPECT_TRUE(WriteEvent(sink, 1));
    }
    fs::current_path(before);
    // The file is looked up through dir_, which shows that the empty path wrote into the directory
    // that was current.
    EXPECT_EQ(Events().size(), 1u);
}

}  // namespace
}  // namespace orbit
