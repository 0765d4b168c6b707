#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Interpolation.h"
#include "platform/core/Random.h"

namespace orbit {

void Time::Reset() {
    deltaTime = 0;
    unscaledDeltaTime = 0;
    time = 0;
    unscaledTime = 0;
    fixedTime = 0;
    timeScale = 1;
    paused = false;
    fixedDeltaTime = 0.02f;
    targetFrameRate = -1;
    frameCount = 0;
    inFixedTimeStep = false;
}

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

void Engine::AddSystem(EngineSystem* system, SystemSlot slot) {
    for (const auto& installed : systems_) {
        if (std::find(installed.begin(), installed.end(), system) != installed.end())
            return;
    }
    systems_[size_t(slot)].push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    for (auto& installed : systems_)
        std::erase(installed, system);
}

// ---- Objects and the hierarchy --------------------------------------------------------------

GameObject* Engine::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* go = object.get();
    go->ownerIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    Transform* t = go->transform();
    t->parent_ = parent;
    t->Changed();
    if (parent) {
        // Most parents get a few children: room for four at the first, not a growth at each.
        if (parent->children_.empty())
            parent->children_.reserve(4);
        parent->children_.push_back(t);
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        roots_.push_back(t);
        go->activeInHierarchy_ = true;
    }
    OrderChanged();
    return go;
}

void Engine::Reparent(GameObject* object, Transform* oldParent, Transform* newParent) {
    Transform* t = object->transform();
    if (!oldParent)
        std::erase(roots_, t);
    if (!newParent)
        roots_.push_back(t);
    OrderChanged();
}

void Engine::SetRootSiblingIndex(GameObject* object, int index) {
    Transform* t = object->transform();
    std::erase(roots_, t);
    index = std::clamp(index, 0, int(roots_.size()));
    roots_.insert(roots_.begin() + index, t);
    OrderChanged();
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    std::function<void(Transform*)> walk = [&](Transform* t) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy())
            return;
        fn(*go);
        for (size_t i = 0; i < t->children().size(); ++i)
            walk(t->children()[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i)
        walk(roots_[i]);
}

// ---- Component lifecycle --------------------------------------------------------------------

void Engine::Activate(Component& c) {
    if (c.destroying_)
        return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have disabled the component or its object.
    if (c.enabled_ && !c.on_ && c.gameObject_->activeInHierarchy()) {
        c.on_ = true;
        c.OnEnable();
        if (!c.started_)
            QueueStart(c);
    }
}

void Engine::Deactivate(Component& c) {
    if (!c.on_)
        return;
    c.on_ = false;
    c.OnDisable();
}

void Engine::QueueStart(Component& c) {
    pendingStarts_.emplace_back(&c);
}

void Engine::RunPendingStarts() {
    // Components created by a Start also start before their first Update.
    // The two lists trade places and keep their capacity, so a steady frame starts without
    // allocating.
    while (!pendingStarts_.empty()) {
        startBatch_.swap(pendingStarts_);
        for (const Ref<Component>& ref : startBatch_) {
            Component* c = ref.get();
            if (!c || c->started_ || !c->isActiveAndEnabled())
                continue;
            Stepping(*c);
            c->started_ = true;
            c->Start();
        }
        startBatch_.clear();
    }
}

void Engine::Stepping(Component& c) {
    if (c.StepMask() == 0)
        return;
    steppers_.push_back(&c);
    steppersSorted_ = false;
}

void Engine::NotStepping(Component& c) {
    if (c.started_ && c.StepMask() != 0)
        std::erase(steppers_, &c);
}

namespace {

// The transforms from the root down to `t`, into a list kept for its capacity.
void ChainOf(const Transform* t, std::vector<const Transform*>& chain) {
    chain.clear();
    for (; t; t = t->parent())
        chain.push_back(t);
    std::reverse(chain.begin(), chain.end());
}

}  // namespace

bool Engine::SceneOrderLess(const Component& a, const Component& b) {
    const GameObject* ga = a.gameObject_;
    const GameObject* gb = b.gameObject_;
    if (ga == gb) {
        for (const auto& c : ga->components_) {
            if (c.get() == &a)
                return &a != &b;
            if (c.get() == &b)
                return false;
        }
        return false;
    }
    // Compared where the two paths from the root part: no walk of the whole scene, so sorting a
    // few components after a change costs what they are, not what the scene holds.
    static std::vector<const Transform*> pa, pb;
    ChainOf(ga->transform(), pa);
    ChainOf(gb->transform(), pb);
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i])
        ++i;
    // An object comes before everything below it.
    if (i == pa.size() || i == pb.size())
        return i == pa.size();
    const Transform::List& siblings = i == 0 ? Get().roots_ : pa[i - 1]->children();
    for (const Transform* s : siblings) {
        if (s == pa[i])
            return true;
        if (s == pb[i])
            return false;
    }
    return false;
}

void Engine::CollectSteppable(unsigned stepBit) {
    if (!steppersSorted_ || steppersVersion_ != orderVersion_) {
        SortInSceneOrder(steppers_);
        steppersSorted_ = true;
        steppersVersion_ = orderVersion_;
    }
    // The list keeps its capacity, so a steady scene collects without allocating.
    stepList_.clear();
    for (Component* c : steppers_) {
        const GameObject* go = c->gameObject_;
        if ((c->StepMask() & stepBit) && go->activeInHierarchy() && !go->destroying_)
            stepList_.push_back(c);
    }
}

template <class Step>
void Engine::RunStep(unsigned stepBit, Step step) {
    CollectSteppable(stepBit);
    // Objects are only deleted at the end of the frame, so the pointers stay valid; the checks
    // skip what an earlier step of this pass disabled or marked for destruction.
    for (Component* c : stepList_) {
        if (c->on_ && c->isActiveAndEnabled())
            step(*c);
    }
}

// ---- The frame ------------------------------------------------------------------------------

void Engine::ForEachSystem(void (EngineSystem::*hook)()) {
    // Every hook passes here, so the engine's systems are in their slots before any of them
    // runs, however the program started.
    if (!systemsInstalled_) {
        systemsInstalled_ = true;
        InstallEngineSystems(*this);
    }
    // By index: a hook may install another system. One added to a later slot, or later in this
    // slot, joins this hook; one added to an earlier slot joins from the next hook on.
    for (auto& installed : systems_) {
        for (size_t i = 0; i < installed.size(); ++i)
            (installed[i]->*hook)();
    }
}

void Engine::Frame(float unscaledDt) {
    inFrame_ = true;
    Time::unscaledDeltaTime = unscaledDt;
    const float scale = Time::paused ? 0.0f : Time::timeScale;
    Time::deltaTime = unscaledDt * scale;
    Time::unscaledTime += unscaledDt;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    ForEachSystem(&EngineSystem::PollInput);

    RunPendingStarts();

    fixedAccumulator_ += std::min(Time::deltaTime, Time::maximumDeltaTime);
    if (scale > 0 && Time::fixedDeltaTime > 0) {
        const float frameDelta = Time::deltaTime;
        // A small tolerance keeps 0.02 s steps exact at 50 frames per second despite rounding.
        while (fixedAccumulator_ + 1e-6f >= Time::fixedDeltaTime) {
            fixedAccumulator_ -= Time::fixedDeltaTime;
            Interpolation::BeforeFixedStep();
            Time::inFixedTimeStep = true;
            Time::deltaTime = Time::fixedDeltaTime;
            Time::fixedTime += Time::fixedDeltaTime;
            RunStep(Component::kFixedUpdateStep, [](Component& c) { c.FixedUpdate(); });
            ForEachSystem(&EngineSystem::FixedStep);
            Time::inFixedTimeStep = false;
            Time::deltaTime = frameDelta;
        }
    } else {
        fixedAccumulator_ = 0;
    }
    Interpolation::AfterFixedSteps(
        Time::fixedDeltaTime > 0 ? fixedAccumulator_ / Time::fixedDeltaTime : 0.0f);

    RunStep(Component::kUpdateStep, [](Component& c) { c.Update(); });
    ForEachSystem(&EngineSystem::AfterUpdate);
    RunStep(Component::kLateUpdateStep, [](Component& c) { c.LateUpdate(); });
    ForEachSystem(&EngineSystem::Render);

    EndOfFrame();
    inFrame_ = false;
}

// ---- Destruction ----------------------------------------------------------------------------

void Engine::Destroy(Object* object, float delaySec) {
    if (!object)
        return;
    if (delaySec > 0) {
        delayedDestroy_.push_back({RefBase(object), delaySec});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroying_)
            return;
        MarkDestroying(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroying_)
            return;
        if (c == c->gameObject()->transform()) {
            Log::Error("Destroy: a transform cannot be destroyed; destroy its game object '" +
                       c->name() + "' instead");
            return;
        }
        c->destroying_ = true;
    }
    pendingDestroy_.emplace_back(object);
}

void Engine::MarkDestroying(GameObject* go) {
    go->destroying_ = true;
    for (Transform* child : go->transform()->children())
        MarkDestroying(child->gameObject());
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->on_)
        Deactivate(*c);
    if (c->awoken_)
        c->OnDestroy();
    NotStepping(*c);
    auto& list = c->gameObject()->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end())
        list.erase(it);
}

namespace {

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children())
        CollectSubtree(child->gameObject(), out);
}

}  // namespace

void Engine::DestroyNow(GameObject* go) {
    // The hierarchy is gathered into a list kept for its room; a destruction that a step of this
    // one starts (a scene load from OnDestroy) gathers into a list of its own.
    std::vector<GameObject*> own;
    std::vector<GameObject*>& subtree = subtreeInUse_ ? own : subtree_;
    struct InUse {
        explicit InUse(bool& flag) : flag_(flag), was_(flag) { flag = true; }
        ~InUse() { flag_ = was_; }
        bool& flag_;
        bool was_;
    } inUse(subtreeInUse_);
    subtree.clear();
    CollectSubtree(go, subtree);
    // Steps first, for the whole hierarchy, while every object in it still exists.
    for (GameObject* g : subtree) {
        g->destroying_ = true;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            if (g->components_[i]->on_)
                Deactivate(*g->components_[i]);
        }
    }
    for (GameObject* g : subtree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.awoken_ && !c.destroying_) {
                c.destroying_ = true;
                c.OnDestroy();
            }
        }
    }

    Transform* t = go->transform();
    if (t->parent_) {
        std::erase(t->parent_->children_, t);
        t->parent_ = nullptr;
    } else {
        std::erase(roots_, t);
    }
    for (GameObject* g : subtree) {
        g->transform()->children_.clear();
        for (const auto& c : g->components_)
            NotStepping(*c);
    }
    for (GameObject* g : subtree) {
        const size_t i = g->ownerIndex_;
        ORBIT_ASSERT(objects_[i].get() == g,
                     "an object's owner index is stale; Adopt and DestroyNow must keep it in step");
        std::unique_ptr<GameObject> owned = std::move(objects_[i]);
        if (i + 1 != objects_.size()) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->ownerIndex_ = i;
        }
        objects_.pop_back();
    }
}

void Engine::EndOfFrame() {
    for (size_t i = 0; i < delayedDestroy_.size();) {
        delayedDestroy_[i].remainingSec -= Time::deltaTime;
        if (delayedDestroy_[i].remainingSec <= 0) {
            if (Object* o = delayedDestroy_[i].target.object())
                Destroy(o);
            delayedDestroy_[i] = delayedDestroy_.back();
            delayedDestroy_.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is pending. The two lists trade
    // places and keep their room, as the pending starts do.
    while (!pendingDestroy_.empty()) {
        std::vector<RefBase>& batch = destroyBatch_;
        batch.swap(pendingDestroy_);
        for (const RefBase& ref : batch) {
            Object* o = ref.object();
            if (!o)
                continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c);
            }
        }
        batch.clear();
    }
    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        pendingScene_ = -1;
        inFrame_ = false;
        LoadSceneNow(index);
    }
}

// ---- Scenes ---------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::function<void()> builder) {
    scenes_[buildIndex] = std::move(builder);
}

bool Engine::HasScene(int buildIndex) const {
    return scenes_.count(buildIndex) > 0;
}

void Engine::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = buildIndex;
}

void Engine::UnloadScene(bool keepSurvivors) {
    std::vector<GameObject*> doomed;
    for (Transform* root : roots_) {
        if (!keepSurvivors || !root->gameObject()->dontDestroyOnLoad_) {
            doomed.push_back(root->gameObject());
        }
    }
    for (GameObject* go : doomed)
        DestroyNow(go);
    pendingDestroy_.clear();
    std::erase_if(delayedDestroy_, [](const Delayed& d) { return d.target.isNull(); });
    std::erase_if(pendingStarts_, [](const Ref<Component>& r) { return r.isNull(); });
}

void Engine::LoadSceneNow(int buildIndex) {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    if (inFrame_) {
        LoadScene(buildIndex);
        return;
    }
    UnloadScene(true);
    ForEachSystem(&EngineSystem::OnSceneUnloaded);
    activeScene_ = buildIndex;
    it->second();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    if (object->transform()->parent()) {
        // Only whole hierarchies survive; the object moves to the root, as it would on a load.
        object->transform()->SetParent(nullptr, true);
    }
    object->dontDestroyOnLoad_ = true;
}

void Engine::Quit() {
    quitting_ = true;
    std::vector<Ref<Component>> all;
    for (const auto& go : objects_) {
        for (const auto& c : go->components_)
            all.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : all) {
        if (Component* c = ref.get(); c && c->awoken_)
            c->OnApplicationQuit();
    }
    UnloadScene(false);
}

void Engine::Reset() {
    UnloadScene(false);
    pendingStarts_.clear();
    pendingDestroy_.clear();
    delayedDestroy_.clear();
    ForEachSystem(&EngineSystem::OnSceneUnloaded);
    activeScene_ = -1;
    pendingScene_ = -1;
    fixedAccumulator_ = 0;
    quitting_ = false;
    Interpolation::Clear();
    Time::Reset();
}

// ---- Free functions -------------------------------------------------------------------------

void Destroy(Object* object, float delaySec) {
    Engine::Get().Destroy(object, delaySec);
}
void DontDestroyOnLoad(GameObject* object) {
    Engine::Get().DontDestroyOnLoad(object);
}

}  // namespace orbit
