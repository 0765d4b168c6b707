// Values a console script can write into the game's fields that the game's own readers would
// never produce, found by fuzzing console lines against the live scene: each must leave the
// game working with a sensible result, never an overflow.

#include <climits>

#include "SpineFixture.h"
#include "app/App.h"
#include "director/EX_GameManager.h"
#include "framework/EX_LevelManager.h"
#include "framework/LevelNumber.h"
#include "platform/analytics/Analytics.h"
#include "platform/ui/Text.h"

namespace spine_test {
namespace {

class ConsoleFieldBoundsTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        orbit::Analytics::Reset();
        orbit::RegisterScenes();
    }
    static std::vector<std::string> Publisher() {
        std::vector<std::string> out;
        for (const auto& e : orbit::Analytics::history()) {
            if (e.service == "publisher")
                out.push_back(e.Describe());
        }
        return out;
    }
};

// `set EX_LevelManager.currentLevelNumber N` before the scene's start-up: the level label and
// the level events carry the number within the level bounds (the largest int plus one does not
// exist).
TEST_F(ConsoleFieldBoundsTest, LevelEventsKeepAnOutOfRangeLevelNumberWithinTheBounds) {
    struct Case {
        int set;
        int reported;
    };
    for (const Case c :
         {Case{INT_MAX, LevelNumber::kMax + 1}, Case{INT_MIN, 1}, Case{-1, 1}, Case{41, 42}}) {
        orbit::Engine::Get().Reset();
        orbit::Analytics::Reset();
        orbit::Engine::Get().LoadSceneNow(0);
        EX_LevelManager::Instance()->currentLevelNumber = c.set;
        Frames(1);
        EXPECT_EQ(
            orbit::GameObject::Find("Canvas/PlayUI/LevelText")->GetComponent<orbit::Text>()->text,
            "LEVEL " + std::to_string(c.reported))
            << "set to " << c.set;
        EX_GameManager::Instance()->StartGame();
        EX_GameManager::Instance()->Win();
        const std::string level = "level=" + std::to_string(c.reported);
        EXPECT_EQ(Publisher(), (std::vector<std::string>{"publisher level_started " + level,
                                                         "publisher level_completed " + level}))
            << "set to " << c.set;
    }
}

}  // namespace
}  // namespace spine_test
