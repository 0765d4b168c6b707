#pragma once
// A clean engine, input and screen around each UI test, and helpers to build UI objects.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSdl.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace orbit::testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Input::Reset();
        InputSdl::Reset();
        Log::ClearCapture();
        Screen::SetSize(1080, 1920);
        Assets::SetRoot(ORBIT_TEST_ASSETS);
    }
    void TearDown() override {
        Engine::Get().Reset();
        Input::Reset();
        Screen::SetSize(1080, 1920);
    }
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            Engine::Get().Frame(1.0f / 60.0f);
    }
    static Canvas* MakeCanvas(const std::string& name = "Canvas") {
        GameObject* go = GameObject::Create(name, nullptr, std::make_unique<RectTransform>());
        return go->AddComponent<Canvas>();
    }
    // A rect with point anchors at `anchor`, its pivot there too.
    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchor,
                                   Vector2 position, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent, std::make_unique<RectTransform>());
        auto* rt = go->rectTransform();
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // Touch 0 at a window pixel for one frame, lifted on the next.
    static void TapPixels(Vector2 p) {
        Input::QueueContactDown(0, p);
        Frames();
        Input::QueueContactUp(0);
        Frames();
    }
};

}  // namespace orbit::testing
