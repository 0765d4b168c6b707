#pragma once
// The engine: owns every game object, runs the frame, loads scenes, and hosts the systems
// (input, physics, tweens, rendering) that plug into the frame.
//
// One frame (Engine::Frame), in this order:
//   1. input is polled (systems' PollInput);
//   2. pending Start calls run;
//   3. fixed steps: while the accumulated scaled time >= Time::fixedDeltaTime: every
//      FixedUpdate, then each system's FixedStep (physics steps, syncs transforms from bodies and
//      delivers contacts);
//   4. every Update;
//   5. systems' AfterUpdate (tweens, delayed calls, timed routines);
//   6. every LateUpdate;
//   7. systems' Render (no renderer is installed headless);
//   8. end of frame: delayed destructions that fell due, pending destructions, then a requested
//      scene load.
// Order among objects is the scene order (depth first), components in the order added. Only
// components whose type overrides a step are kept for it (see Component::StepMask), in a list
// kept in scene order, so a frame costs what steps rather than what the scene holds.
//
// Within each hook the systems run by slot, whichever was touched first:
//   Input    applies queued touches and keys (PollInput)
//   Physics  steps the world, syncs transforms, delivers contacts (FixedStep)
//   Tweens   tweens, then delayed calls, which are tweens (AfterUpdate)
//   Routines timed routines, after the tweens of the same frame (AfterUpdate)
//   Render   draws the frame, when a renderer is installed (Render)
//   Extra    anything else (tests' probes), after the engine's own systems
// The first four are installed together before the first frame (InstallEngineSystems, in
// platform/EngineSystems.cpp), so a seed and its inputs give the same run every time.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace orbit {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
    // After the old scene's objects are gone and before the new scene is built.
    virtual void OnSceneUnloaded() {}
};

enum class SystemSlot { Input, Physics, Tweens, Routines, Render, Extra };

class Engine {
public:
    static Engine& Get();

    // Systems run slot by slot, in the order added within a slot; the engine does not own them.
    // Adding a system twice does nothing.
    void AddSystem(EngineSystem* system, SystemSlot slot);
    void RemoveSystem(EngineSystem* system);

    // Runs one frame of `unscaledDt` seconds.
    void Frame(float unscaledDt);

    // Scenes are built by a function per build index.
    void RegisterScene(int buildIndex, std::function<void()> builder);
    bool HasScene(int buildIndex) const;
    // Asks for a scene load after the current frame.
    void LoadScene(int buildIndex);
    // Loads at once; only outside a frame (start-up, the console).
    void LoadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    bool sceneLoadPending() const { return pendingScene_ >= 0; }

    // Sends OnApplicationQuit to every component, then destroys every object.
    void Quit();
    bool quitting() const { return quitting_; }
    // Destroys every object at once and resets time; for tests and the console's fresh start.
    void Reset();

    void Destroy(Object* object, float delaySec = 0.0f);
    void DontDestroyOnLoad(GameObject* object);

    // Root objects in scene order.
    const Transform::List& RootTransforms() const { return roots_; }
    // Visits every object depth first in scene order; `includeInactive` visits inactive ones too.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = false);
    size_t objectCount() const { return objects_.size(); }

    // Changes whenever an object joins the scene or the scene order of objects may have changed
    // (a new parent, a new sibling index); lists kept in scene order re-sort when it moves.
    uint64_t orderVersion() const { return orderVersion_; }
    // Puts components into scene order: objects depth first, then the order on the object.
    template <class T>
    void SortInSceneOrder(std::vector<T*>& list) {
        const auto less = [](const T* a, const T* b) { return SceneOrderLess(*a, *b); };
        if (!std::is_sorted(list.begin(), list.end(), less))
            std::sort(list.begin(), list.end(), less);
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    Engine() = default;
    GameObject* Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    void Reparent(GameObject* object, Transform* oldParent, Transform* newParent);
    void SetRootSiblingIndex(GameObject* object, int index);

    // Lifecycle of components as objects turn on and off.
    void Activate(Component& c);
    void Deactivate(Component& c);
    void QueueStart(Component& c);
    void RunPendingStarts();

    template <class Step>
    void RunStep(unsigned stepBit, Step step);
    void CollectSteppable(unsigned stepBit);
    void Stepping(Component& c);
    void NotStepping(Component& c);
    void OrderChanged() { ++orderVersion_; }
    static bool SceneOrderLess(const Component& a, const Component& b);

    void ForEachSystem(void (EngineSystem::*hook)());
    void EndOfFrame();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void MarkDestroying(GameObject* object);
    void UnloadScene(bool keepSurvivors);

    static constexpr size_t kSlots = size_t(SystemSlot::Extra) + 1;
    std::array<std::vector<EngineSystem*>, kSlots> systems_;
    bool systemsInstalled_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    Transform::List roots_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startBatch_;  // the starts being run
    std::vector<RefBase> pendingDestroy_;
    std::vector<RefBase> destroyBatch_;  // the destructions being run
    std::vector<GameObject*> subtree_;   // the hierarchy DestroyNow is taking down
    bool subtreeInUse_ = false;
    struct Delayed {
        RefBase target;
        float remainingSec;
    };
    std::vector<Delayed> delayedDestroy_;
    // Started components with at least one step, in scene order once sorted.
    std::vector<Component*> steppers_;
    bool steppersSorted_ = true;
    uint64_t steppersVersion_ = 0;
    std::vector<Component*> stepList_;
    uint64_t orderVersion_ = 1;
    std::map<int, std::function<void()>> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    float fixedAccumulator_ = 0.0f;
    bool inFrame_ = false;
    bool quitting_ = false;
};

// Installs input, physics, tweens and routines in their slots; the engine calls it before its
// first frame. Defined beside those systems, which the core does not include.
void InstallEngineSystems(Engine& engine);

// ---- The scene API game code uses ---------------------------------------------------------

// Deep-copies `original` with its children and components; references that point inside the
// copied hierarchy are remapped to the copies. The copy is named like the original.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

void Destroy(Object* object, float delaySec = 0.0f);
void DontDestroyOnLoad(GameObject* object);

// The first component of type T on an active object, in scene order.
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    for (Transform* root : Engine::Get().RootTransforms()) {
        if (T* t = root->gameObject()->GetComponentInChildren<T>(false)) {
            found = t;
            break;
        }
    }
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (Transform* root : Engine::Get().RootTransforms()) {
        for (T* t : root->gameObject()->GetComponentsInChildren<T>(false))
            out.push_back(t);
    }
    return out;
}

}  // namespace orbit
