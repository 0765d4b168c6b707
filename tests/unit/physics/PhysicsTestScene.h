/*
 * Shared scaffolding on which the physics tests build a scene, run it for a known number of steps
 * and read back what happened. A test makes objects with MakeBox and MakeBall, gives some of them
 * a body with AddBody, puts a log on those it watches with Listen and then calls StepFrames.
 * Listening has to come before the first frame of interest, since a log holds just the messages
 * that arrive after it was added. The fixture resets the engine and the static physics settings
 * around each test, because they are global and a change would otherwise carry over into the next
 * test.
 */
#pragma once
// Small scenes for the physics tests: boxes, spheres and bodies, a frame of exactly one
// physics step, and components that record trigger messages or move their object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace orbit::physics_test {

// Writes every trigger message as "E3:Gate" (enter at frame 3 with Gate); stays in a row fold
// into "S4..9:Gate".
class PhysicsTestTriggerLog : public Component {
    ORBIT_COMPONENT(PhysicsTestTriggerLog)
public:
    struct Entry {
        // 'E', 'S' or 'X' for enter, stay and exit; Kinds and Text print the letter as it is.
        char kind;
        int frame;
        // An owned string, so the entry can still be read after the other object is gone.
        std::string other;
    };
    std::vector<Entry> entries;

    void OnTriggerEnter(Collider& c) override {
        entries.push_back({'E', Time::frameCount, c.name()});
    }
    void OnTriggerStay(Collider& c) override {
        entries.push_back({'S', Time::frameCount, c.name()});
    }
    void OnTriggerExit(Collider& c) override {
        entries.push_back({'X', Time::frameCount, c.name()});
    }

    // The messages without the names of the other colliders.
    std::string Kinds() const {
        std::string out;
        for (size_t i = 0; i < entries.size(); ++i) {
            size_t last = i;
            // A row of stays folds only while each frame is one above the last, so a missed frame
            // shows up as a second row. Names are not compared: stays with two colliders at frames
            // 2 and 3 come out as "S2 S2..3 S3".
            if (entries[i].kind == 'S') {
                while (last + 1 < entries.size() && entries[last + 1].kind == 'S' &&
                       entries[last + 1].frame == entries[last].frame + 1) {
                    ++last;
                }
            }
            if (!out.empty())
                out += " ";
            out += entries[i].kind + std::to_string(entries[i].frame);
            if (last != i)
                out += ".." + std::to_string(entries[last].frame);
            i = last;
        }
        return out;
    }
    // True for an empty log too, so a test must also check that the expected messages arrived.
    bool AllWith(const std::string& other) const {
        for (const Entry& e : entries) {
            if (e.other != other)
                return false;
        }
        return true;
    }

    std::string Text() const {
        std::string out;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            size_t last = i;
            // Unlike in Kinds, a change of collider also ends the row, because the one name
            // printed after it has to hold for the whole row.
            if (e.kind == 'S') {
                while (last + 1 < entries.size() && entries[last + 1].kind == 'S' &&
                       entries[last + 1].other == e.other &&
                       entries[last + 1].frame == entries[last].frame + 1) {
                    ++last;
                }
            }
            if (!out.empty())
                out += " ";
            out += e.kind + std::to_string(e.frame);
            if (last != i)
                out += ".." + std::to_string(entries[last].frame);
            out += ":" + e.other;
            i = last;
        }
        return out;
    }
};

// Moves its object by `step` in world space in every FixedUpdate (or every Update).
class PhysicsTestMover : public Component {
    ORBIT_COMPONENT(PhysicsTestMover)
public:
    Vector3 step{0, 0, 0};
    // Selects which callback moves the object. A move made in Update comes after the physics step
    // of its frame, so the step of the next frame is the first to see it.
    bool perFrame = false;
    void FixedUpdate() override {
        if (!perFrame)
            transform()->Translate(step, Space::World);
    }
    void Update() override {
        if (perFrame)
            transform()->Translate(step, Space::World);
    }
};

// One frame of 0.02 s: exactly one physics step, numbered by Time::frameCount.
inline void StepFrames(int frames = 1) {
    // One frame gives one step only while Time::timeScale is 1; at 0.5 it takes two frames to
    // collect the 0.02 s of a step.
    for (int i = 0; i < frames; ++i)
        Engine::Get().Frame(0.02f);
}

inline GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size,
                           bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

inline GameObject* MakeBall(const std::string& name, const Vector3& position, float radius = 0.5f,
                            bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    return go;
}

inline Rigidbody* AddBody(GameObject* go, bool kinematic = false, bool gravity = true) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    return rb;
}

inline PhysicsTestTriggerLog* Listen(GameObject* go) {
    return go->AddComponent<PhysicsTestTriggerLog>();
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Gravity and the query flag are static members that tests may overwrite, so they are written
    // back here as well as resetting the engine.
    static void Reset() {
        Engine::Get().Reset();
        Physics::gravity = {0, -9.81f, 0};
        Physics::queriesHitTriggers = true;
    }
};

}  // namespace orbit::physics_test
