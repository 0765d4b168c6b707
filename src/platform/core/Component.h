#pragma once
// The base of every behaviour attached to a game object, with the engine's steps as virtuals.
// A disabled component, or one on an inactive object, gets no steps and no contacts.

#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Field.h"
#include "platform/core/Object.h"

namespace orbit {

class GameObject;
class Transform;
class RectTransform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> CreateEmpty() const = 0;
    // The scene-set fields, in declaration order; see Field.h.
    virtual void fields(FieldVisitor&) {}
    // The public handlers that buttons and the console may call by name.
    virtual void methods(MethodVisitor&) {}

    // Steps, in the order the engine runs them; see Engine.h for the frame order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // Makes the room the component's first use will need (buffers that would otherwise grow from
    // nothing), ahead of that use. An object pool calls it on every copy it makes at load, so
    // that a copy's first use in play allocates nothing.
    virtual void Reserve() {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The object's rect transform; nullptr when it has a plain one (see GameObject).
    RectTransform* rectTransform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // True once the end of the frame has been asked to destroy this component or its object.
    bool isDestroying() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // The frame steps the type overrides (StepBits); the engine calls only those. Types declared
    // with ORBIT_COMPONENT work it out at compile time.
    enum StepBits : unsigned { kFixedUpdateStep = 1, kUpdateStep = 2, kLateUpdateStep = 4 };
    virtual unsigned StepMask() const { return kFixedUpdateStep | kUpdateStep | kLateUpdateStep; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool on_ = false;  // OnEnable has run and OnDisable has not
    bool destroying_ = false;
};

// The steps of Component that T (or a base between it and Component) overrides.
template <class T>
constexpr unsigned StepMaskOf() {
    using Step = void (Component::*)();
    return (std::is_same_v<decltype(&T::FixedUpdate), Step> ? 0u : Component::kFixedUpdateStep) |
           (std::is_same_v<decltype(&T::Update), Step> ? 0u : Component::kUpdateStep) |
           (std::is_same_v<decltype(&T::LateUpdate), Step> ? 0u : Component::kLateUpdateStep);
}

// Declares the type's name and factory. Put it first in the body of every concrete component.
#define ORBIT_COMPONENT(Type)                                                                      \
public:                                                                                            \
    [[maybe_unused]] static constexpr const char* StaticTypeName = #Type;                          \
    const char* TypeName() const override {                                                        \
        return #Type;                                                                              \
    }                                                                                              \
    std::unique_ptr<::orbit::Component> CreateEmpty() const override {                             \
        return std::make_unique<Type>();                                                           \
    }                                                                                              \
    unsigned StepMask() const override {                                                           \
        return ::orbit::StepMaskOf<Type>();                                                        \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    inline static const bool orbitRegistered_ = ::orbit::ComponentRegistry::Register<Type>(#Type); \
                                                                                                   \
public:

}  // namespace orbit
