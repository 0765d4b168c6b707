// The stage row: built from the director's stage count when the scene starts, advanced and
// finished by the director, and refused for a count of 0.

#include "director/EX_GameManager.h"
#include "director/StageUIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/spine/SpineFixture.h"

namespace spine_test {
namespace {

using namespace orbit;

// Builds a director and a stage row for each test, then reads the row back through its marker
// sprites and its x position.
class StageRowTest : public SpineTest {
protected:
    // A director with `stages` stages (its own default when negative) and a row at x 100,
    // built by its start-up step.
    void Build(int stages = -1) {
        director = GameObject::Create("Director")->AddComponent<EX_GameManager>();
        // The count has to be set before the frame at the end, in which the row reads it. 0 is
        // passed on as a real value; only negatives keep the default.
        if (stages >= 0)
            director->stageCount = stages;
        GameObject* row = GameObject::Create("Row", nullptr, std::make_unique<RectTransform>());
        static_cast<RectTransform*>(row->transform())->SetAnchoredPosition({100, 40});
        GameObject* marker =
            GameObject::Create("Marker", row->transform(), std::make_unique<RectTransform>());
        // An offset other than 0 shows that spacing starts from the template's own x.
        static_cast<RectTransform*>(marker->transform())->SetAnchoredPosition({5, 0});
        marker->AddComponent<Image>()->sprite = Sprite::None;
        GameObject::Create("Label", marker->transform(), std::make_unique<RectTransform>())
            ->AddComponent<Text>();
        // The template itself stays hidden; the copies made from it are expected to be active.
        marker->SetActive(false);
        stages_ = row->AddComponent<StageUIManager>();
        stages_->stageIndicatorTemplate = marker;
        stages_->completedSprite = Sprite::Check;
        stages_->currentSprite = Sprite::Circle;
        // The row's start-up step runs in this frame, so the markers exist only after it.
        Frames(1);
    }
    // One sprite per marker in stage order: Check for a finished stage, Circle for the current
    // one, None for those to come.
    std::vector<Sprite> Sprites() {
        std::vector<Sprite> s;
        for (const auto& m : stages_->stageInds)
            s.push_back(m->GetComponent<Image>()->sprite);
        return s;
    }
    float RowX() { return static_cast<RectTransform*>(stages_->transform())->anchoredPosition().x; }
    EX_GameManager* director = nullptr;
    StageUIManager* stages_ = nullptr;
};

TEST_F(StageRowTest, ThreeStagesStand30ApartCentredOnTheRowAndAdvanceToTheWin) {
    Build(3);
    ASSERT_EQ(stages_->stageInds.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GameObject* m = stages_->stageInds[i].get();
        EXPECT_TRUE(m->activeSelf());
        EXPECT_FLOAT_EQ(static_cast<RectTransform*>(m->transform())->anchoredPosition().x,
                        5 + 30.0f * float(i));
        EXPECT_EQ(m->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text,
                  std::to_string(i + 1));
    }
    // Three markers span 60, so the row moves left by half of that, from 100 to 70, to stay
    // centred.
    EXPECT_FLOAT_EQ(RowX(), 70);
    EXPECT_EQ(Sprites(), (std::vector<Sprite>{Sprite::Circle, Sprite::None, Sprite::None}));
    // Two advances finish stages 1 and 2 and make the third current, which is not yet a win.
    director->NextStage();
    director->NextStage();
    EXPECT_EQ(Sprites(), (std::vector<Sprite>{Sprite::Check, Sprite::Check, Sprite::Circle}));
    EXPECT_NE(director->state, STATE::Win);
    // Advancing from the last stage has no next marker to light, so it finishes the row and wins.
    director->NextStage();
    EXPECT_EQ(Sprites(), (std::vector<Sprite>{Sprite::Check, Sprite::Check, Sprite::Check}));
    EXPECT_EQ(director->state, STATE::Win);
}

TEST_F(StageRowTest, TheDefaultSingleStageIsOneUnshiftedMarkerThatTheFirstAdvanceFinishes) {
    Build();
    ASSERT_EQ(stages_->stageInds.size(), 1u);
    // A single marker spans nothing, so the shift is 0.
    EXPECT_FLOAT_EQ(RowX(), 100);
    director->NextStage();
    EXPECT_EQ(Sprites(), (std::vector<Sprite>{Sprite::Check}));
    EXPECT_EQ(director->state, STATE::Win);
}

TEST_F(StageRowTest, AStageCountOfZeroIsRefusedWithALogLine) {
    Build(0);
    EXPECT_TRUE(stages_->stageInds.empty());
    // A refused count leaves the row where it was placed, with no markers and no shift.
    EXPECT_FLOAT_EQ(RowX(), 100);
    EXPECT_TRUE(Log::Contains("stageCount is 0"));
}

}  // namespace
}  // namespace spine_test
