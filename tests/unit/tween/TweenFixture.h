#pragma once
// Shared set-up for the tween tests: a fresh engine, the stock default ease, and frames of
// exactly 1/60 s.

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

namespace tweentest {

constexpr float kFrame = 1.0f / 60.0f;

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        orbit::Engine::Get().Reset();
        orbit::Log::ClearCapture();
        orbit::Tweens::defaultEase = orbit::Ease::OutQuad;
    }
    void TearDown() override { orbit::Engine::Get().Reset(); }

    static void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            orbit::Engine::Get().Frame(dt);
    }
    static orbit::Transform* Make(const char* name, const orbit::Vector3& position = {0, 0, 0}) {
        orbit::Transform* t = orbit::GameObject::Create(name)->transform();
        t->SetPosition(position);
        return t;
    }
};

}  // namespace tweentest
