#pragma once
// A row of numbered stage markers on the screen: done stages, the current one, the rest.

#include <vector>

#include "framework/Singleton.h"
#include "platform/ui/Sprite.h"

class StageUIManager : public Singleton<StageUIManager> {
    ORBIT_COMPONENT(StageUIManager)
public:
    // One marker: an image with a text label as child 0.
    orbit::Ref<orbit::GameObject> stageIndicatorTemplate;
    orbit::Sprite completedSprite = orbit::Sprite::Check;
    orbit::Sprite currentSprite = orbit::Sprite::Circle;
    std::vector<orbit::Ref<orbit::GameObject>> stageInds;

    void Start() override;
    void StartStageUIManager();
    void NextStage();
    void Finish();

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;

private:
    static void SetSprite(const orbit::Ref<orbit::GameObject>& marker, orbit::Sprite sprite);
    int stageCount = 0;
    int stageNumber = 0;
};
