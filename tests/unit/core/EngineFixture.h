/*
 * Gives the engine tests a clean engine, a way to step it and a component that writes down the
 * steps it gets. The engine is one shared object, so it is reset before and after each test. A
 * test points the static journal at its own vector and must clear the pointer before that vector
 * dies.
 */
#pragma once
// Resets the engine around each test and records the steps components see.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace orbit::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Log::ClearCapture();
    }
    void TearDown() override { Engine::Get().Reset(); }
    // Runs n whole frames of dt seconds each; end-of-frame work such as destruction needs at least
    // one.
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            Engine::Get().Frame(dt);
    }
};

// Appends "name:Step" to a shared journal for every step it receives.
class Recorder : public Component {
    ORBIT_COMPONENT(Recorder)
public:
    static inline std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    Ref<GameObject> other;
    Ref<Recorder> peer;
    int counter = 0;

    // Visits the values a copy should carry over; the journal is shared by all recorders and stays
    // out.
    void fields(FieldVisitor& v) override {
        v("label", label);
        v("other", other);
        v("peer", peer);
        v("counter", counter);
    }
    void Note(const char* step) {
        if (journal)
            journal->push_back(label + ":" + step);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace orbit::testing
