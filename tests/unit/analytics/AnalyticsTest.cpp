/*
 * Follows analytics events from the services that raise them to the sink that keeps them.
 * Parameters are collected in order, the services wrap them in events, and the current sink,
 * shared by the whole process, numbers them across all services. The tests read events back from
 * the recorder, from an outbox file on disk and from the console command. Because the sink is
 * shared, it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Console.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AppEventsService.h"
#include "platform/analytics/OutboxSink.h"
#include "platform/analytics/PublisherAnalyticsService.h"
#include "platform/core/Engine.h"

namespace orbit::testing {
namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::Reset();
        Log::ClearCapture();
        // The process id and the test name keep folders apart when tests run side by side. The
        // folder is only cleared here, not created; the outbox makes it when it opens.
        dir = fs::temp_directory_path() /
              ("orbit-analytics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        // The sink is reset before the folder it may be writing to is removed.
        Analytics::Reset();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(AnalyticsTest, ParametersKeepInsertionOrderAndTheirTypes) {
    AnalyticsParams p;
    p.Add("fb_level", "3").Add("virtual_currency", 120).Add("score", 5).Add("obstacle", "Saw");
    // Setting a key again keeps its slot: score stays third with the value 7, and the size stays
    // 4.
    p.Add("score", 7);  // replaced where it stands
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p.entries()[0].first, "fb_level");
    EXPECT_EQ(p.entries()[2].first, "score");
    EXPECT_EQ(std::get<int>(p.entries()[2].second), 7);
    EXPECT_EQ(std::get<std::string>(p.entries()[0].second), "3");
    EXPECT_EQ(p.Describe(), "fb_level=3 virtual_currency=120 score=7 obstacle=Saw");

    AnalyticsEvent e;
    e.service = "app-events";
    e.name = "Game_Over";
    e.params = p;
    // Goes into the event's copy, so p keeps four entries. 0.5 is exact in binary, which lets the
    // parameters compare equal after the trip through text.
    e.params.Add("ratio", 0.5f);
    e.sequence = 9;
    e.timestamp = "2024-05-01T12:00:00.250Z";
    const std::string line = e.ToJsonLine();
    // Sorted keys would put obstacle first, so this proves that the line keeps insertion order.
    EXPECT_LT(line.find("\"virtual_currency\""), line.find("\"obstacle\""));
    std::string error;
    auto back = AnalyticsEvent::FromJsonLine(line, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->params, e.params);
    EXPECT_EQ(back->sequence, 9);
    EXPECT_EQ(back->timestamp, e.timestamp);
    // Neither a line without service and event names nor one cut off in the middle may yield an
    // event.
    EXPECT_FALSE(AnalyticsEvent::FromJsonLine(R"({"seq": 1, "params": {}})", error));
    EXPECT_FALSE(AnalyticsEvent::FromJsonLine("{\"seq\": 1, \"ser", error));
}

TEST_F(AnalyticsTest, TheServicesSendTheirEventsToTheSink) {
    PublisherAnalyticsService::Get().LevelStarted(1);
    PublisherAnalyticsService::Get().LevelFailed(1);
    AppEventsService& app = AppEventsService::Get();
    EXPECT_FALSE(app.IsInitialized());
    bool done = false;
    // The callback runs before Initialize returns, but after its own event is sent, so
    // activate_app is numbered 4, behind initialize at 3.
    app.Initialize([&] {
        done = true;
        app.ActivateApp();
    });
    EXPECT_TRUE(done);
    EXPECT_TRUE(app.IsInitialized());
    app.LogEvent(
        "Level_End",
        AnalyticsParams{{"fb_level", "1"}, {"fb_content_type", "run"}, {"obstacle", "Saw"}});
    // No sink was set in this test, so the recorder is what a reset leaves in place.
    RecorderSink* rec = Analytics::recorder();
    ASSERT_NE(rec, nullptr);
    std::vector<std::string> seen;
    for (const AnalyticsEvent& e : rec->events())
        seen.push_back(std::to_string(e.sequence) + " " + e.Describe());
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 publisher level_started level=1",
                        "2 publisher level_failed level=1",
                        "3 app-events initialize",
                        "4 app-events activate_app",
                        "5 app-events Level_End fb_level=1 fb_content_type=run obstacle=Saw",
                    }));
}

TEST_F(AnalyticsTest, TheOutboxSurvivesARestartAndATornLine) {
    {
        auto sink = std::make_unique<OutboxSink>(dir);
        ASSERT_TRUE(sink->ok());
        Analytics::SetSink(std::move(sink));
        PublisherAnalyticsService::Get().LevelStarted(4);
        PublisherAnalyticsService::Get().LevelCompleted(4);
        // Lets go of the outbox, so that the file can be changed and reopened as after a restart.
        Analytics::SetSink(nullptr);
    }
    const fs::path file = dir / OutboxSink::kFileName;
    // A crash in the middle of a write.
    std::ofstream(file, std::ios::app) << "{\"seq\": 3, \"serv";
    {
        OutboxSink sink(dir);
        // The torn third line does not count as an event, so numbering resumes after 2 and the
        // next write gets 3.
        EXPECT_EQ(sink.lastSequence(), 2);
        AnalyticsEvent e;
        e.service = "publisher";
        e.name = "level_started";
        e.params.Add("level", 5);
        ASSERT_TRUE(sink.Write(e));
        EXPECT_EQ(e.sequence, 3);
    }
    int skipped = 0;
    const std::vector<AnalyticsEvent> all = OutboxSink::ReadAll(file, &skipped);
    // Only the torn piece is lost. Had the new event been appended to the same line, both would be
    // unreadable and only two events would remain.
    EXPECT_EQ(skipped, 1);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Describe(), "publisher level_started level=4");
    EXPECT_EQ(all[1].Describe(), "publisher level_completed level=4");
    EXPECT_EQ(all[2].Describe(), "publisher level_started level=5");
    EXPECT_EQ(all[2].sequence, 3);
    EXPECT_FALSE(all[0].timestamp.empty());
}

TEST_F(AnalyticsTest, AnOutboxThatCannotBeOpenedIsALoggedErrorNotACrash) {
    fs::create_directories(dir);
    // A plain file at that path makes creating the folder fail.
    std::ofstream(dir / "blocked") << "a file where the folder should be";
    OutboxSink sink(dir / "blocked");
    EXPECT_FALSE(sink.ok());
    AnalyticsEvent e;
    EXPECT_FALSE(sink.Write(e));
    EXPECT_TRUE(Log::Contains("analytics: cannot create the outbox folder"));
}

TEST_F(AnalyticsTest, TheConsolePrintsTheEventsSent) {
    std::ostringstream out, err;
    Console console(out, err, 1.0f / 60, [] { Engine::Get().Frame(1.0f / 60); });
    PublisherAnalyticsService::Get().LevelStarted(2);
    ASSERT_TRUE(console.RunLine("analytics", 1));
    // The command shows only what was sent since it last ran, so the second call prints none.
    ASSERT_TRUE(console.RunLine("analytics", 2));
    EXPECT_EQ(out.str(), "analytics = publisher level_started level=2\nanalytics = none\n");
}

}  // namespace
}  // namespace orbit::testing
