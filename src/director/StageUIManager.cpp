/*
 * Builds a centred row of numbered markers from a template, then moves the current and completed
 * sprites along it. The row has to be built before NextStage or Finish has a marker to change; on
 * an empty row neither touches a sprite. The director's stageCount is read once per build, so a
 * later change there does not resize the row. stageNumber is the zero-based index of the current
 * marker and moves only in NextStage.
 */
#include "director/StageUIManager.h"

#include "director/EX_GameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void StageUIManager::Start() {
    // The row stands from the scene's start, built for the director's stage count.
    StartStageUIManager();
}

void StageUIManager::StartStageUIManager() {
    stageCount = EX_GameManager::Instance()->stageCount;
    if (stageCount < 1) {
        orbit::Log::Error("StageUIManager: the director's stageCount is " +
                          std::to_string(stageCount) + "; a level has at least one stage, so " +
                          "no stage row is built");
        // The stageCount property then reports 0, matching the empty row, instead of the rejected
        // number.
        stageCount = 0;
        return;
    }
    // Start already builds the row, so a repeated call would append duplicate markers and shift
    // the whole row left again.
    if (!stageInds.empty()) {
        orbit::Log::Warning("StageUIManager: the stage row is already built");
        return;
    }
    if (!stageIndicatorTemplate) {
        orbit::Log::Error("StageUIManager: no stageIndicatorTemplate to build the row from");
        return;
    }
    for (int i = 0; i < stageCount; ++i) {
        orbit::GameObject* marker = orbit::Instantiate(stageIndicatorTemplate.get(), transform());
        marker->SetActive(true);
        if (auto* rect = dynamic_cast<orbit::RectTransform*>(marker->transform())) {
            // Markers stand 30 units apart: three stages get offsets of 0, 30 and 60 from their
            // starting position.
            rect->SetAnchoredPosition(rect->anchoredPosition() + orbit::Vector2(30.0f * i, 0));
        }
        if (marker->transform()->childCount() > 0) {
            auto* label =
                marker->transform()->GetChild(0)->gameObject()->GetComponent<orbit::Text>();
            if (label)
                label->text = std::to_string(i + 1);
        }
        stageInds.emplace_back(marker);
    }
    if (auto* rect = dynamic_cast<orbit::RectTransform*>(transform())) {
        // Moves the row left by half its span to keep it centred: four markers span 90 units, so
        // it shifts by 45. A single marker does not shift.
        rect->SetAnchoredPosition(rect->anchoredPosition() -
                                  orbit::Vector2(15.0f * float(stageCount - 1), 0));
    }
    if (!stageInds.empty())
        SetSprite(stageInds[0], currentSprite);
}

// With three stages, the first call completes marker 0 and makes marker 1 current; the third
// completes marker 2 and finds no next one. Further calls change no sprite, though stageNumber
// still grows.
void StageUIManager::NextStage() {
    if (stageNumber < int(stageInds.size()))
        SetSprite(stageInds[stageNumber], completedSprite);
    if (stageNumber + 1 < int(stageInds.size()))
        SetSprite(stageInds[stageNumber + 1], currentSprite);
    ++stageNumber;
}

// Completes the last marker only; earlier ones get their completed sprite from NextStage.
void StageUIManager::Finish() {
    if (!stageInds.empty())
        SetSprite(stageInds.back(), completedSprite);
}

void StageUIManager::SetSprite(const orbit::Ref<orbit::GameObject>& marker, orbit::Sprite sprite) {
    if (!marker)
        return;
    if (auto* image = marker->GetComponent<orbit::Image>())
        image->sprite = sprite;
}

void StageUIManager::fields(orbit::FieldVisitor& v) {
    v("stageIndicatorTemplate", stageIndicatorTemplate);
    v("completedSprite", completedSprite);
    v("currentSprite", currentSprite);
    v("stageInds", stageInds);
    // Both counters have an empty setter, so a write through the visitor leaves them unchanged.
    v.Property<int>(
        "stageCount", [this] { return stageCount; }, [](int) {});
    v.Property<int>(
        "stageNumber", [this] { return stageNumber; }, [](int) {});
}

void StageUIManager::methods(orbit::MethodVisitor& m) {
    m("StartStageUIManager", this, &StageUIManager::StartStageUIManager);
    m("NextStage", this, &StageUIManager::NextStage);
    m("Finish", this, &StageUIManager::Finish);
}
