#pragma once
// The base of every behaviour attached to a game object, with the engine's steps as virtuals.
// A disabled component, or one on an inactive object, gets no steps and no contacts.

#include <memory>
#include <string>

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

// Declares the type's name and factory. Put it first in the body of every concrete component.
#define ORBIT_COMPONENT(Type)                                                                      \
public:                                                                                            \
    static constexpr const char* StaticTypeName = #Type;                                           \
    const char* TypeName() const override {                                                        \
        return #Type;                                                                              \
    }                                                                                              \
    std::unique_ptr<::orbit::Component> CreateEmpty() const override {                             \
        return std::make_unique<Type>();                                                           \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    inline static const bool orbitRegistered_ = ::orbit::ComponentRegistry::Register<Type>(#Type); \
                                                                                                   \
public:

}  // namespace orbit
