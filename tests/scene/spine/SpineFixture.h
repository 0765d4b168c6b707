#pragma once
// A fresh engine, store and log around each spine test, with the game's real assets.

#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"

namespace spine_test {

class SpineTest : public ::testing::Test {
protected:
    void SetUp() override {
        orbit::Engine::Get().Reset();
        orbit::Store::Install(nullptr);
        orbit::Assets::SetRoot(ORBIT_TEST_ASSETS);
        orbit::Log::ClearCapture();
    }
    void TearDown() override { orbit::Engine::Get().Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            orbit::Engine::Get().Frame(1.0f / 60.0f);
    }
    static orbit::SettingsStore& store() { return orbit::Store::Current(); }
};

}  // namespace spine_test
