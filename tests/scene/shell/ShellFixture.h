#pragma once
// The real main scene around each shell test, with taps on its controls as a finger makes them.

#include "app/App.h"
#include "director/AppLifecycle.h"
#include "director/EX_GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/AppEvents.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "runner/PlayerController.h"
#include "scene/spine/SpineFixture.h"

namespace shell_test {

class ShellTest : public spine_test::SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        orbit::AppEvents::Reset();
        orbit::Audio::Reset();
        orbit::Input::Reset();
        orbit::Tweens::shakeStrengthScale = 1;
        orbit::RegisterScenes();
    }
    void TearDown() override {
        SpineTest::TearDown();
        orbit::AppEvents::Reset();
        orbit::Audio::Reset();
        orbit::Input::Reset();
        orbit::Tweens::shakeStrengthScale = 1;
    }
    void Load(int level) {
        store().SetInt("level", level);
        orbit::Engine::Get().LoadSceneNow(0);
        Frames(1);
    }
    // The first level, started and flying.
    void StartRun() {
        Load(0);
        EX_GameManager::Instance()->StartGame();
        Frames(30);
    }
    static orbit::GameObject* Find(const std::string& path) {
        orbit::GameObject* go = orbit::GameObject::Find(path, true);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    static bool Active(const std::string& path) {
        orbit::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    // A finger down and up again on the middle of the object's rect, a frame each.
    static void Tap(const std::string& path) {
        orbit::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr);
        TapAt(go->rectTransform()->ScreenRect().center());
    }
    static void TapAt(orbit::Vector2 pixels) {
        orbit::Input::QueueContactDown(0, pixels);
        Frames(1);
        orbit::Input::QueueContactUp(0);
        Frames(1);
    }
    static float ShipZ() { return EX_GameManager::Instance()->player->transform()->position().z; }
};

}  // namespace shell_test
